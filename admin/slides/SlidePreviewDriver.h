#pragma once

#include "TemperatureService.h"

#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>

class Clock;
class Menu;
class QWidget;
class SlidePreview;
class SlideRecord;

// Keeps the preview drawing what the editor holds: any change redraws it, a burst of changes
// once, shortly after the last; and it fetches the temperature the board would show.
class SlidePreviewDriver : public QObject
{
    Q_OBJECT
public:
    // slide: what the preview is to draw now.
    SlidePreviewDriver(SlidePreview& preview, const Clock& clock,
                       std::function<SlideRecord()> slide, QObject* parent = nullptr);

    // Redraws after a change to any text, choice, tick or date among the editor's controls.
    void watch(const QWidget& editor);
    void setWeatherSite(const QString& zipCode, const QString& siteAddress);
    // The items as read again: the preview shows their prices from now on.
    void setMenu(std::shared_ptr<const Menu> menu);

private:
    void draw();

    SlidePreview& m_preview;
    std::function<SlideRecord()> m_slide;
    QTimer m_burst;
    TemperatureService m_temperature;
};
