#include "SlidePreparer.h"

#include "BoardDatabase.h"
#include "BoardQueries.h"
#include "DbError.h"
#include "Logging.h"
#include "MenuItemStore.h"

#include <utility>

SlidePreparer::SlidePreparer(const InstallFolder& folder, const Clock& clock, QObject* parent)
    : QObject(parent), m_drawer(folder, clock),
      m_menuLog(lcBoard(), QStringLiteral("Reading the menu's change stamp"), clock)
{
    m_pool.setMaxThreadCount(1);
    // The worker stays: starting a thread for every slide would cost more than drawing it, and
    // the counting connection belongs to it.
    m_pool.setExpiryTimeout(-1);
    // Every kept picture costs a screen's worth of memory, and a background decodes straight
    // into the slide's own picture in a few milliseconds, off the slide change: the board keeps
    // none.
    m_drawer.pictureCache().setBudgetBytes(0);
}

SlidePreparer::~SlidePreparer()
{
    stopWorker();
}

// Waiting for the pool ends its thread; the counting connection is closed first on the thread
// that opened it, and the next count opens another on the next worker.
void SlidePreparer::stopWorker()
{
    m_pool.start([this] { m_countConnection.reset(); });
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
        PreparedSlide slide = draw(job, std::move(canvas));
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

PreparedSlide SlidePreparer::drawNow(const SlideJob& job)
{
    stopWorker();
    SlideJob counted = job;
    counted.countTable = false;
    return draw(counted, QImage());
}

PreparedSlide SlidePreparer::draw(const SlideJob& job, QImage canvas)
{
    SlideRequest request = job.request;
    PreparedSlide out;
    out.fallbackCause = job.fallbackCause;
    if (request.slide && job.countTable) {
        try {
            request.tableHoldsSlides = tableHoldsSlides(job);
        } catch (const DbError& error) {
            request.slide.reset();
            out.fallbackCause = QStringLiteral("%1: %2").arg(job.routine, error.describe());
        }
    }
    out.tableHoldsSlides = request.tableHoldsSlides;
    if (request.slide && job.countTable)
        refreshMenu(job.boardName);
    request.menu = m_menu;
    out.menu = m_menu;
    out.drawn = m_drawer.draw(request, std::move(canvas));
    return out;
}

void SlidePreparer::refreshMenu(const QString& boardName)
{
    std::optional<qint64> stamp;
    try {
        stamp = MenuItemStore::changeStamp(*m_countConnection);
        m_menuLog.cleared();
    } catch (const DbError& error) {
        // Read again below; the slide still shows, with the menu as it can be read.
        m_menuLog.failed(error.describe());
    }
    if (m_menu && stamp && stamp == m_menuStamp && boardName == m_menuBoard)
        return;
    m_menu = std::make_shared<const Menu>(MenuItemStore::readMenu(*m_countConnection, boardName));
    m_menuStamp = stamp;
    m_menuBoard = boardName;
}

bool SlidePreparer::tableHoldsSlides(const SlideJob& job)
{
    try {
        if (!m_countConnection) {
            if (!job.openConnection)
                throw DbError(DbError::Kind::ProviderFailure, QStringLiteral("No open connection"));
            m_countConnection = job.openConnection();
            // A stamp counts on its own connection only; a new one starts its count afresh.
            m_menuStamp.reset();
        }
        return BoardQueries::countSlides(*m_countConnection) != 0;
    } catch (const DbError&) {
        // Opened again for the next count, so a database repaired or put back is picked up.
        m_countConnection.reset();
        throw;
    }
}
