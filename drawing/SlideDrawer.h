#pragma once

#include "BackgroundPainter.h"
#include "BoardState.h"
#include "DbError.h"
#include "Menu.h"
#include "NamedFailureLogs.h"
#include "SlideRecord.h"
#include "SlideSurface.h"
#include "TextRunCache.h"

#include <QDateTime>
#include <functional>
#include <memory>
#include <optional>

class Clock;
class InstallFolder;

// What to draw: a slide as the board shows it at a moment or, without one, the fallback screen.
struct SlideRequest {
    std::optional<SlideRecord> slide;
    // The board counts the slide table before each slide: with none left, only the slide's
    // background is drawn.
    bool tableHoldsSlides = true;
    // The time the footer tells.
    QDateTime moment;
    // The screen's size, which the drawn picture has whatever the rotation.
    QSize size;
    qreal devicePixelRatio = 1;
    // How far the screen is turned clockwise as one faces it: 0, 90, 180 or 270 degrees. The
    // slide is laid out for the turned screen and its picture turned the other way, so it
    // reads upright on it.
    int rotation = 0;
    // Asked only for a slide that shows the temperature.
    std::function<QString()> temperature;
    // What the slide before left: its board message stands until a slide is drawn whole.
    BoardState state;
    // The items the slide's references show, at moment; none: every reference as typed.
    std::shared_ptr<const Menu> menu;
    // Painted in place of the slide's background picture, for an announcement without one.
    std::optional<QColor> backColor;
    // Printed over the fallback screen: why the board cannot show its slides.
    QString fallbackMessage;
};

// A drawn slide, and how long it stands.
struct DrawnSlide {
    enum class Outcome {
        Drawn,          // drawn whole: stands for intervalMs
        BoardMessage,   // drawn whole, the board message in place of the header
        Failed,         // a field did not convert: what was drawn stays, error says which
        BackgroundOnly, // the slide table is empty
        NothingToShow,  // no slide: the fallback screen
    };
    Outcome outcome = Outcome::NothingToShow;
    SlideSurface surface;
    BoardState state;
    int intervalMs = 0;
    std::optional<DbError> error;
};

// The one way a slide becomes pixels, with the board's rules: the board, the slide manager's
// preview and the render tool all draw through it, so none shows what the others would not.
// Large lines of text are drawn once and then copied, here as on the board. Used by one thread
// at a time.
class SlideDrawer
{
public:
    // The shortest time a slide stays; a stored speed below it would keep the board busy.
    static constexpr double minimumSlideSeconds = 2;
    // The longest: a mistyped speed must not hold one slide for a day.
    static constexpr double maximumSlideSeconds = 60;

    SlideDrawer(const InstallFolder& folder, const Clock& clock);

    // How long a slide stands: its speed held to the board's range; one above it is noted in
    // findings. Throws DbError when the speed does not convert.
    static int intervalMsOf(const SlideRecord& slide, QStringList& findings);

    // Draws on canvas when it has the size and nobody else holds it, so the board never draws
    // on fresh memory. A rotation other than the four is drawn as none.
    DrawnSlide draw(const SlideRequest& request, QImage canvas = QImage());

    PictureCache& pictureCache() { return m_painter.pictureCache(); }

private:
    void drawFallback(SlideSurface& surface, const QString& message);
    void drawSlide(DrawnSlide& out, const SlideRecord& slide, const SlideRequest& request);
    void logUnresolved(const SlideRecord& slide, const QStringList& unresolved);

    // A turned screen's slide is laid out here, then turned onto the canvas; kept for the next.
    QImage m_layoutCanvas;
    BackgroundPainter m_painter;
    TextRunCache m_textRuns;
    // A slide whose references stay as typed says so at most once a minute.
    NamedFailureLogs m_unresolvedReferences;
    // So does a slide drawn other than meant: sizes that draw nothing, no layout, its speed.
    NamedFailureLogs m_findings;
};
