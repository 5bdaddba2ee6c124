#pragma once

#include <QString>
#include <QStringList>

class SlideRecord;

// What a slide holds that draws it other than its owner will have meant, though it is drawn
// as it says: a font size that shows nothing or empty boxes, a type with no layout, a speed
// held to the board's range. Collected while the slide is drawn, for the log, so an owner can
// find why a slide is empty or stays so long.
class SlideFindings
{
public:
    // Above this a face's letters come out as empty boxes, or not at all.
    static constexpr double largestFontPoints = 1000;

    // Reads a font size column for drawing; a size that draws nothing is noted.
    double fontSize(const SlideRecord& slide, const QString& column);
    // A finding noted twice (a size read for each of several lines) is kept once.
    void note(const QString& finding);

    const QStringList& notes() const { return m_notes; }

private:
    QStringList m_notes;
};
