/*
 * Collects what drawing a slide finds: fontSize reads a size column and notes any size of zero or
 * less, or above largestFontPoints, and note keeps each distinct text once, in the order first
 * noted.
 */
#include "SlideFindings.h"

#include "SlideRecord.h"

double SlideFindings::fontSize(const SlideRecord& slide, const QString& column)
{
    const double points = slide.toReal(column);
    if (points <= 0)
        note(QStringLiteral("%1 %2 draws nothing").arg(column, QString::number(points)));
    else if (points > largestFontPoints)
        note(QStringLiteral("%1 %2 draws empty boxes or nothing")
                 .arg(column, QString::number(points)));
    return points;
}

void SlideFindings::note(const QString& finding)
{
    if (!m_notes.contains(finding))
        m_notes.append(finding);
}
