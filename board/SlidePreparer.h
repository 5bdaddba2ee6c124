#pragma once

#include "BackgroundPainter.h"
#include "BoardState.h"
#include "SlideRecord.h"
#include "SlideSurface.h"
#include "TextRunCache.h"

#include <QDateTime>
#include <QObject>
#include <QThreadPool>
#include <functional>
#include <optional>

class Clock;

// What to draw for one turn of the cycle: a slide, or the fallback screen.
struct SlideJob {
    enum class Kind { Slide, Fallback };
    Kind kind = Kind::Fallback;
    SlideRecord slide;
    // False when the slide table is empty: only the background is drawn.
    bool drawBody = true;
    BoardState state;
    // The temperature for a slide that shows it.
    QString temperature;
    // When the slide goes on screen: the time its footer shows.
    QDateTime showAt;
    // Why the fallback screen shows.
    QString fallbackCause;
    QSize size;
    qreal devicePixelRatio = 1;
};

// A slide drawn ahead, and how the cycle goes on once it is on screen.
struct PreparedSlide {
    enum class Outcome {
        Shown,          // drawn whole: stands for intervalMs
        Failed,         // a field did not convert: what was drawn stays, failure says why
        BackgroundOnly, // no slides in the table
        Fallback,       // the fallback screen
    };
    Outcome outcome = Outcome::Fallback;
    SlideSurface surface;
    BoardState state;
    int intervalMs = 0;
    QString failure;
};

// Draws slides off the GUI thread, one at a time, so the board's tick only swaps pictures.
// The background painter with its picture cache, and the cache of large text lines, live with
// it and are only used by the job that runs: passes after the first draw their big headers
// by copying, which at high resolution is what keeps a slide within a frame.
class SlidePreparer : public QObject
{
    Q_OBJECT
public:
    // The shortest time a slide stays; a stored speed below it would keep the board busy.
    static constexpr double minimumSlideSeconds = 2;

    SlidePreparer(const InstallFolder& folder, const Clock& clock, QObject* parent = nullptr);
    ~SlidePreparer() override;

    // Gets each drawn slide with its ticket, on the thread that asked for it. The slide is the
    // listener's alone: its picture, handed on later, is held nowhere else.
    void setListener(std::function<void(PreparedSlide&&, quint64)> listener)
    {
        m_listener = std::move(listener);
    }
    // Starts drawing; the listener follows with the same ticket. A job asked for while another
    // runs starts when that one ends, and only the newest such job does.
    void prepare(const SlideJob& job, quint64 ticket);
    // Draws at once on the calling thread, after any running job.
    PreparedSlide prepareNow(const SlideJob& job);
    // A picture whose slide is on screen or gone: the next job draws on it when it has the
    // right size and nobody holds it any more, so the board never draws on fresh memory.
    void recycle(QImage canvas)
    {
        if (!canvas.isNull())
            m_spare = std::move(canvas);
    }
    bool isBusy() const { return m_running; }

    // The drawing itself, for any painter; large lines of text through textRuns when given,
    // on canvas when it fits.
    static PreparedSlide draw(BackgroundPainter& painter, TextRunCache* textRuns,
                              const SlideJob& job, QImage canvas = QImage());

private:
    void start(const SlideJob& job, quint64 ticket);
    void finished(PreparedSlide&& slide, quint64 ticket);
    static void drawInto(PreparedSlide& out, BackgroundPainter& painter, const SlideJob& job);

    BackgroundPainter m_painter;
    TextRunCache m_textRuns;
    std::function<void(PreparedSlide&&, quint64)> m_listener;
    QImage m_spare;
    bool m_running = false;
    std::optional<std::pair<SlideJob, quint64>> m_queued;
    // Last, so it is gone (its job waited for) before the painter.
    QThreadPool m_pool;
};
