/*
 * Draws a slide's text over its background. `printMessage` sizes the font from the surface height,
 * breaks each paragraph to fit the width, and centres the block vertically. `fncShowBoard` draws
 * the shared frame: the header, or the board's message in its place, then the sub header. It
 * stores the line settings in the state and spaces with a blank line. It then hands a context to
 * the `SlideLayouts` drawer named by SlideType; an unknown type is only noted. It returns the
 * unresolved item references and the findings.
 */
#include "SlideComposer.h"

#include "BoardState.h"
#include "Clock.h"
#include "ColorNumber.h"
#include "LoggedValue.h"
#include "SlideFindings.h"
#include "SlideLayouts.h"
#include "SlideRecord.h"
#include "SlideSurface.h"
#include "SlideTexts.h"

namespace SlideComposer
{

namespace
{
// A line of the message takes this share of the surface's height.
constexpr double messageLinesPerHeight = 24;
constexpr double messageWidthShare = 0.9;

// Greedy: a word joins the current line while the joined text fits 90% of the width, and otherwise
// starts a new one. A word wider than that gets a line of its own. Runs of spaces collapse, and a
// paragraph of spaces alone gives no lines.
QStringList brokenToFit(const SlideSurface& surface, const QString& paragraph)
{
    QStringList lines;
    for (const QString& word : paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString longer = lines.isEmpty() ? word : lines.last() + QLatin1Char(' ') + word;
        if (!lines.isEmpty() &&
            surface.textWidth(longer) <= surface.scaleWidth() * messageWidthShare)
            lines.last() = longer;
        else
            lines << word;
    }
    return lines;
}
} // namespace

void printMessage(SlideSurface& surface, const QString& message)
{
    // Measured at the reset size, so the scale below starts from a known height.
    surface.resetFont();
    surface.setForeColor(Qt::white);
    const double unitHeight = surface.textHeight();
    // Scaled so that one line takes 1/24 of the height, if text height grows with point size: 12
    // pt at 20 px with a height of 1080 gives 12 · 1080 / 24 / 20 = 27 pt.
    surface.setFontSize(surface.font().pointSizeF() * surface.scaleHeight() /
                        messageLinesPerHeight / unitHeight);
    QStringList lines;
    for (const QString& paragraph : message.split(QLatin1Char('\n')))
        lines << brokenToFit(surface, paragraph);
    // Starts half the leftover height down; with more lines than fit, the start is negative and
    // the block overflows at both ends.
    surface.setCurrentY((surface.scaleHeight() - lines.size() * surface.textHeight()) / 2);
    for (const QString& line : lines)
        surface.printCentred(line);
}

ShownSlide fncShowBoard(SlideSurface& surface, const SlideRecord& slide, BoardState& state,
                        const Clock& clock, const Menu& menu)
{
    SlideTexts texts(menu, clock.now());
    SlideFindings findings;
    surface.setVisible(true);
    surface.hideAllLines();
    surface.setForeColor(ColorNumber::toColor(slide.toInt32("SlideFontColor")));

    surface.setFont(slide.text("CompanyNameHeaderFontName"),
                    findings.fontSize(slide, QStringLiteral("CompanyNameHeaderFontSize")));
    // While the board has a message, it takes the header's place.
    if (state.boardMessage.isEmpty())
        surface.printCentred(texts.shown(slide.text("CompanyNameHeaderText")));
    else
        surface.printCentred(state.boardMessage);

    surface.setFont(slide.text("SlideSubHeaderFontName"),
                    findings.fontSize(slide, QStringLiteral("SlideSubHeaderTextFontSize")));
    surface.printCentred(texts.shown(slide.text("SlideSubHeaderText")));

    // Kept in the state that the context passes to the layouts.
    state.lineVisible = slide.toBool("SlideLineVisible");
    state.lineThickness = slide.text("SlideLineThickness");

    // One blank line of the sub header's face at 10 points separates the frame from the body.
    surface.setFontSize(10);
    surface.print(QString());

    // The context bundles references for the layout drawer; these objects must outlive the call.
    const SlideContext context{surface, slide, state, clock, texts, findings};
    const QString type = slide.text("SlideType");
    if (type == QLatin1String("Single"))
        SlideLayouts::drawSingle(context);
    else if (type == QLatin1String("Split Double"))
        SlideLayouts::drawSplitDouble(context);
    else if (type == QLatin1String("Split Double - Free Text"))
        SlideLayouts::drawSplitDoubleFreeText(context);
    else
        findings.note(QStringLiteral("SlideType '%1' has no layout: only the header and sub "
                                     "header are drawn")
                          .arg(LoggedValue::cut(type)));
    // The unresolved references come from the texts the frame and layout showed; the findings
    // include font sizes and an unknown type.
    return {texts.unresolved(), findings.notes()};
}

} // namespace SlideComposer
