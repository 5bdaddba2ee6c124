/*
 * Turns a SlideRequest into a DrawnSlide. draw sizes the surface and lends it the text-run cache,
 * then draws either the slide, through drawSlide, or the fallback screen. For a turned screen, the
 * slide is laid out on a kept canvas and turned onto the caller's canvas. drawSlide paints the
 * background, stops there when the table is empty, composes the slide at the request's fixed
 * moment, and reports unresolved references and findings to the two named logs. A DbError thrown
 * along the way keeps what was already drawn and is returned as Failed.
 */
#include "SlideDrawer.h"

#include "Clock.h"
#include "Logging.h"
#include "ScreenRotation.h"
#include "SlideComposer.h"

#include <algorithm>
#include <cmath>

SlideDrawer::SlideDrawer(const InstallFolder& folder, const Clock& clock)
    : m_painter(folder, clock),
      m_unresolvedReferences(lcDrawing(), QStringLiteral("Item references on slide %1"), clock),
      m_findings(lcDrawing(), QStringLiteral("Settings of slide %1"), clock)
{
}

DrawnSlide SlideDrawer::draw(const SlideRequest& request, QImage canvas)
{
    DrawnSlide out;
    const int turn = ScreenRotation::drawnTurn(request.rotation);
    // A turned slide is laid out on m_layoutCanvas, the image the previous turn gave back, so
    // canvas stays free for the turn to draw onto.
    if (turn == 0)
        out.surface.resize(request.size, request.devicePixelRatio, std::move(canvas));
    else
        out.surface.resize(ScreenRotation::laidOutSize(request.size, turn),
                           request.devicePixelRatio, std::move(m_layoutCanvas));
    out.surface.setTextRunCache(&m_textRuns);
    // Copied in so that a board message left by the slide before is still there when this one is
    // drawn.
    out.state = request.state;
    if (request.slide)
        drawSlide(out, *request.slide, request);
    else
        drawFallback(out.surface, request.fallbackMessage);
    // The cache stays with the drawer's thread; the picture goes on without it.
    out.surface.setTextRunCache(nullptr);
    // The other way from the screen's turn, so the slide reads upright on it.
    if (turn != 0)
        m_layoutCanvas = out.surface.turn(360 - turn, std::move(canvas));
    return out;
}

void SlideDrawer::drawFallback(SlideSurface& surface, const QString& message)
{
    m_painter.paintFallbackScreen(surface);
    if (!message.isEmpty())
        SlideComposer::printMessage(surface, message);
}

void SlideDrawer::drawSlide(DrawnSlide& out, const SlideRecord& slide, const SlideRequest& request)
{
    try {
        if (request.backColor)
            m_painter.paintColour(out.surface, *request.backColor);
        else
            m_painter.paintSlideBackground(slide, out.surface, out.state, request.temperature);
        if (!request.tableHoldsSlides) {
            out.outcome = DrawnSlide::Outcome::BackgroundOnly;
            return;
        }
        // A clock fixed at request.moment, so the footer tells the requested time rather than the
        // current one.
        Clock moment;
        moment.setFixed(request.moment);
        ShownSlide shown = SlideComposer::fncShowBoard(out.surface, slide, out.state, moment,
                                                       request.menu ? *request.menu : Menu::none());
        logUnresolved(slide, shown.unresolved);
        out.intervalMs = intervalMsOf(slide, shown.findings);
        m_findings.report(slide.text(QStringLiteral("SlideName")),
                          shown.findings.join(QStringLiteral("; ")));
        // The outcome is read before the message is cleared, so BoardMessage says the header gave
        // way to it.
        out.outcome = out.state.boardMessage.isEmpty() ? DrawnSlide::Outcome::Drawn
                                                       : DrawnSlide::Outcome::BoardMessage;
        // Only a slide drawn whole ends the message; after a failure it stands for the next.
        out.state.boardMessage.clear();
    } catch (const DbError& error) {
        // The clear above is skipped here, so the message stands, and intervalMs stays 0 unless
        // the failure came after it was set.
        out.outcome = DrawnSlide::Outcome::Failed;
        out.error = error;
    }
}

void SlideDrawer::logUnresolved(const SlideRecord& slide, const QStringList& unresolved)
{
    const QString name = slide.text(QStringLiteral("SlideName"));
    // A slide with nothing unresolved is reported as cleared, so its earlier failure ends.
    if (unresolved.isEmpty())
        m_unresolvedReferences.cleared(name);
    else
        m_unresolvedReferences.failed(name, QStringLiteral("drawn as typed: ") +
                                                unresolved.join(QStringLiteral(", ")));
}

int SlideDrawer::intervalMsOf(const SlideRecord& slide, QStringList& findings)
{
    const double stored = slide.toReal(QStringLiteral("SlideSpeed"));
    // For example, a stored 0.5 becomes 2 and returns 2000, while a stored 90 becomes 60, notes
    // "SlideSpeed 90 is shown for 60 seconds" and returns 60000.
    const double seconds = std::clamp(stored, minimumSlideSeconds, maximumSlideSeconds);
    // Below the range is the board's own rule, which announcements use too; above it, a typo.
    if (stored > maximumSlideSeconds)
        findings.append(QStringLiteral("SlideSpeed %1 is shown for %2 seconds")
                            .arg(QString::number(stored), QString::number(seconds)));
    // Rounded to whole milliseconds, so 2.5 seconds gives 2500.
    return int(std::lround(seconds * 1000));
}
