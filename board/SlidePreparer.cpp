#include "SlidePreparer.h"

#include "Clock.h"
#include "DbError.h"
#include "SlideComposer.h"

#include <cmath>
#include <utility>

SlidePreparer::SlidePreparer(const InstallFolder& folder, const Clock& clock, QObject* parent)
    : QObject(parent), m_painter(folder, clock)
{
    m_pool.setMaxThreadCount(1);
    // The worker stays: starting a thread for every slide would cost more than drawing it.
    m_pool.setExpiryTimeout(-1);
    // Every kept picture costs a screen's worth of memory, and a background decodes straight
    // into the slide's own picture in a few milliseconds, off the slide change: the board keeps
    // none.
    m_painter.pictureCache().setBudgetBytes(0);
}

SlidePreparer::~SlidePreparer()
{
    m_pool.waitForDone();
}

void SlidePreparer::prepare(const SlideJob& job, quint64 ticket)
{
    if (m_running) {
        m_queued.emplace(job, ticket);
        return;
    }
    start(job, ticket);
}

void SlidePreparer::start(const SlideJob& job, quint64 ticket)
{
    m_running = true;
    m_pool.start([this, job, ticket, canvas = std::exchange(m_spare, QImage())]() mutable {
        PreparedSlide slide = draw(m_painter, &m_textRuns, job, std::move(canvas));
        QMetaObject::invokeMethod(
            this,
            [this, slide = std::move(slide), ticket]() mutable {
                finished(std::move(slide), ticket);
            },
            Qt::QueuedConnection);
    });
}

void SlidePreparer::finished(PreparedSlide&& slide, quint64 ticket)
{
    m_running = false;
    if (m_queued) {
        const auto [job, queuedTicket] = std::move(*m_queued);
        m_queued.reset();
        start(job, queuedTicket);
    }
    if (m_listener)
        m_listener(std::move(slide), ticket);
}

PreparedSlide SlidePreparer::prepareNow(const SlideJob& job)
{
    m_pool.waitForDone();
    return draw(m_painter, &m_textRuns, job);
}

PreparedSlide SlidePreparer::draw(BackgroundPainter& painter, TextRunCache* textRuns,
                                  const SlideJob& job, QImage canvas)
{
    PreparedSlide out;
    out.surface.resize(job.size, job.devicePixelRatio, std::move(canvas));
    out.surface.setTextRunCache(textRuns);
    out.state = job.state;
    drawInto(out, painter, job);
    // The cache stays with the preparer's thread; the picture goes to the screen without it.
    out.surface.setTextRunCache(nullptr);
    return out;
}

void SlidePreparer::drawInto(PreparedSlide& out, BackgroundPainter& painter, const SlideJob& job)
{
    if (job.kind == SlideJob::Kind::Fallback) {
        painter.paintFallbackScreen(out.surface);
        out.outcome = PreparedSlide::Outcome::Fallback;
        out.failure = job.fallbackCause;
        return;
    }
    try {
        painter.prepare(job.slide, out.surface, out.state, [&job] { return job.temperature; });
        if (!job.drawBody) {
            out.outcome = PreparedSlide::Outcome::BackgroundOnly;
            return;
        }
        Clock showClock;
        showClock.setFixed(job.showAt);
        SlideComposer::fncShowBoard(out.surface, job.slide, out.state, showClock);
        const double seconds =
            std::max(job.slide.toReal(QStringLiteral("SlideSpeed")), minimumSlideSeconds);
        if (seconds * 1000 > 2147483647.0)
            throw DbError(DbError::Kind::Overflow, QStringLiteral("SlideSpeed too large"));
        out.intervalMs = int(std::lround(seconds * 1000));
        out.state.boardMessage.clear();
        out.outcome = PreparedSlide::Outcome::Shown;
    } catch (const DbError& error) {
        out.outcome = PreparedSlide::Outcome::Failed;
        out.failure = error.describe();
    }
}
