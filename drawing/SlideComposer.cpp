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
    if (state.boardMessage.isEmpty())
        surface.printCentred(texts.shown(slide.text("CompanyNameHeaderText")));
    else
        surface.printCentred(state.boardMessage);

    surface.setFont(slide.text("SlideSubHeaderFontName"),
                    findings.fontSize(slide, QStringLiteral("SlideSubHeaderTextFontSize")));
    surface.printCentred(texts.shown(slide.text("SlideSubHeaderText")));

    state.lineVisible = slide.toBool("SlideLineVisible");
    state.lineThickness = slide.text("SlideLineThickness");

    // One blank line of the sub header's face at 10 points separates the frame from the body.
    surface.setFontSize(10);
    surface.print(QString());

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
    return {texts.unresolved(), findings.notes()};
}

} // namespace SlideComposer
