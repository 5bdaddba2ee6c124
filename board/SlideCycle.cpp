#include "SlideCycle.h"

#include "BoardDatabase.h"
#include "BoardQueries.h"
#include "BoardSchema.h"
#include "Clock.h"
#include "DbError.h"
#include "Logging.h"
#include "SlideComposer.h"
#include "SlideSurface.h"

#include <QScopedValueRollback>
#include <cmath>

namespace
{
// The shortest time a slide stays; a stored speed below it would keep the board busy.
constexpr double minimumSlideSeconds = 2;
} // namespace

SlideCycle::SlideCycle(const InstallFolder& folder, SlideSurface& surface, const Clock& clock,
                       QObject* parent)
    : QObject(parent), m_folder(folder), m_surface(surface), m_clock(clock),
      m_painter(folder, clock), m_fallbackLog(lcBoard(), QStringLiteral("Showing slides"), clock),
      m_slideLogs(lcBoard(), QStringLiteral("Slide \"%1\""), clock)
{
    m_timer2.setObjectName(QStringLiteral("Timer2"));
    m_timer2.setInterval(1);
    connect(&m_timer2, &QTimer::timeout, this, &SlideCycle::timer2Tick);
}

SlideCycle::~SlideCycle()
{
    closeAll();
}

void SlideCycle::closeAll()
{
    m_daySlides.reset();
    m_db.reset();
}

void SlideCycle::openConnection()
{
    closeAll();
    m_db = BoardDatabase::open(m_folder.databaseFile(), BoardSchema::databasePassword(),
                               busyTimeoutMs);
}

void SlideCycle::logLoadFailure(const QString& routine, const DbError& error)
{
    m_fallbackLog.failed(QStringLiteral("%1: %2").arg(routine, error.describe()));
}

void SlideCycle::openDaySlides()
{
    m_daySlides.reset();
    if (!m_db)
        throw DbError(DbError::Kind::ProviderFailure, QStringLiteral("No open connection"));
    m_daySlides = BoardQueries::openDaySlides(*m_db, m_clock.now());
}

const SlideRecord& SlideCycle::currentSlide() const
{
    if (!m_daySlides)
        throw DbError::noCurrentRow();
    return m_daySlides->current();
}

QString SlideCycle::currentSlideName() const
{
    return m_daySlides && !m_daySlides->isEof() ? m_daySlides->text(QStringLiteral("SlideName"))
                                                : QString();
}

void SlideCycle::fncLoadBoard()
{
    if (m_loading)
        return;
    const QScopedValueRollback<bool> loading(m_loading, true);
    if (!m_daySlides) {
        // Nothing could be opened at the start: the first frame is the fallback picture.
        showFallback(QStringLiteral("fncLoadBoard: no slide list is open"));
        emit surfaceChanged();
        return;
    }
    try {
        showSlide(currentSlide());
    } catch (const DbError& error) {
        if (error.kind() == DbError::Kind::NoCurrentRow) {
            m_timer2.start();
        } else {
            m_slideLogs.failed(currentSlideName(), error.describe());
            // The cycle goes on with the next slide even when the first one failed.
            if (!m_timer2.isActive())
                m_timer2.start(retryInterval);
        }
    }
    emit surfaceChanged();
}

void SlideCycle::showSlide(const SlideRecord& slide)
{
    m_painter.prepare(slide, m_surface, m_state, m_weather);
    if (BoardQueries::countSlides(*m_db) == 0) {
        m_timer2.start(retryInterval);
        return;
    }
    SlideComposer::fncShowBoard(m_surface, slide, m_state, m_clock);
    const double seconds = std::max(slide.toReal("SlideSpeed"), minimumSlideSeconds);
    if (seconds * 1000 > 2147483647.0)
        throw DbError(DbError::Kind::Overflow, QStringLiteral("SlideSpeed too large"));
    m_timer2.start(int(std::lround(seconds * 1000)));
    m_state.boardMessage.clear();
    m_slideLogs.cleared(slide.text(QStringLiteral("SlideName")));
    m_fallbackLog.cleared();
}

void SlideCycle::timer2Tick()
{
    if (m_loading)
        return;
    try {
        if (m_retrying) {
            fncReopenRecordSet();
            m_retrying = false;
            if (m_daySlides->isEof())
                throw DbError::noCurrentRow();
        } else {
            if (!m_daySlides)
                throw DbError::noCurrentRow();
            m_daySlides->moveNext();
            if (m_daySlides->isEof())
                fncReopenRecordSet();
        }
    } catch (const DbError& error) {
        showFallback(
            error.kind() == DbError::Kind::NoCurrentRow
                ? QStringLiteral("no slides for %1").arg(m_clock.today().toString(Qt::ISODate))
                : QStringLiteral("timer2Tick: %1").arg(error.describe()));
        emit surfaceChanged();
        return;
    }
    fncLoadBoard();
}

void SlideCycle::fncReopenRecordSet()
{
    openConnection();
    openDaySlides();
}

void SlideCycle::showFallback(const QString& cause)
{
    m_fallbackLog.failed(cause);
    m_painter.paintFallbackScreen(m_surface);
    m_timer2.start(retryInterval);
    // The next tick reads a fresh connection and list for the current date, so a database
    // that was locked, replaced or repaired meanwhile is picked up, and its first slide shows.
    closeAll();
    m_retrying = true;
}
