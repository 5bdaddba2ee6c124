#pragma once

#include <QString>
#include <functional>
#include <optional>

// The checks "Update" makes before it writes a slide, in their order.
namespace SlideValidation
{

struct Gap {
    QString message;
    QString title;
    QString control; // the control that gets the focus
    int tab = -1;    // the tab to select, or -1
    bool opensColorDialog = false;
};

// textOf returns the text of the control with that object name. The first gap found, if any.
std::optional<Gap> firstGap(const std::function<QString(const QString&)>& textOf);
// The showing window, checked after the fields: start and end as typed ("HH:MM" or empty,
// blanks around them aside), the week as seven 1/0 from Monday.
std::optional<Gap> showTimesGap(const QString& start, const QString& end, const QString& weekdays);

} // namespace SlideValidation
