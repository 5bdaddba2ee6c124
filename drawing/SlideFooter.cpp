/*
 * Prints a split layout's footer: the free footer text, then the composed line of date, time and
 * temperature. Each is centred, in the section 7 header font, with its bottom bottomMargin twips
 * above the surface's bottom edge. The composed line is also kept in the board state's footerLine.
 */
#include "SlideFooter.h"

#include "BoardState.h"
#include "Clock.h"
#include "SlideFindings.h"
#include "SlideRecord.h"
#include "SlideSurface.h"
#include "SlideTexts.h"

namespace
{
constexpr double bottomMargin = 200;

QString twelveHourTime(const QTime& time, const QLocale& locale)
{
    // Hours 0 and 12 both show as 12, so 00:05 becomes 12:05 AM, 12:30 becomes 12:30 PM and 13:40
    // becomes 1:40 PM.
    const int hour = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
    return QStringLiteral("%1:%2 %3")
        .arg(hour)
        .arg(time.minute(), 2, 10, QLatin1Char('0'))
        .arg(time.hour() < 12 ? locale.amText() : locale.pmText());
}

void printAtBottom(const SlideContext& c, const QString& text)
{
    c.surface.setFont(c.slide.text("Section7HeaderFontName"),
                      c.findings.fontSize(c.slide, QStringLiteral("Section7HeaderFontSize")));
    // The height is measured after setFont, so the offset is that of the footer font.
    c.surface.setCurrentY(c.surface.scaleHeight() - c.surface.textHeight() - bottomMargin);
    c.surface.printCentred(text);
}
} // namespace

namespace SlideFooter
{

QString composeLine(const QDateTime& now, const QLocale& locale, bool showDateTime,
                    bool showTemperature, const QString& temperature)
{
    QString line;
    if (showDateTime)
        line = locale.toString(now.date(), QLocale::ShortFormat) + QStringLiteral(" - ") +
               twelveHourTime(now.time(), locale);
    // An unknown temperature is left out, rather than printed as a bare degree mark.
    if (showTemperature && !temperature.isEmpty()) {
        if (!line.isEmpty())
            line += QStringLiteral(" - ");
        line += temperature + QChar(0x00B0) + QStringLiteral(" F");
    }
    return line;
}

void draw(const SlideContext& c)
{
    const QString footerText = c.texts.shown(c.slide.text("Section7HeaderText"));
    if (!footerText.isEmpty())
        printAtBottom(c, footerText);
    const bool showDateTime = c.slide.isTrue("ShowDateTime");
    const bool showTemperature = c.slide.isTrue("ShowCurrentTemp");
    if (showDateTime || showTemperature) {
        c.state.footerLine = composeLine(c.clock.now(), QLocale(), showDateTime, showTemperature,
                                         c.state.temperatureText);
        printAtBottom(c, c.state.footerLine);
    }
}

} // namespace SlideFooter
