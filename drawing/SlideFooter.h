#pragma once

#include "SlideContext.h"

#include <QDateTime>
#include <QLocale>
#include <QString>

// The footer of the split layouts: the free footer text and the composed line of date, time
// and temperature, each with its bottom 200 twips above the surface's bottom edge.
namespace SlideFooter
{

// "<short date> - h:mm AM", the temperature appended as "72° F"; empty when nothing is wanted
// or the only wanted part, the temperature, is unknown.
QString composeLine(const QDateTime& now, const QLocale& locale, bool showDateTime,
                    bool showTemperature, const QString& temperature);

void draw(const SlideContext& context);

} // namespace SlideFooter
