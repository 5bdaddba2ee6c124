#include "SlideCycle.h"

#include "BoardDatabase.h"
#include "BoardQueries.h"
#include "Clock.h"
#include "DbError.h"
#include "SlideDrawer.h"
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
    : QObject(parent), m_folder(folder), m_surface(surface), m_clock(clock), m_painter(folder)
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
    m_db = BoardDatabase::open(m_folder.databaseFile());
}

void SlideCycle::openDaySlides()
{
    m_daySlides.reset();
    if (!m_db)
        throw DbError(DbError::Kind::ProviderFailure, QStringLiteral("No open connection"));
    m_daySlides = BoardQueries::openDaySlides(*m_db, m_clock.today());
}

const SlideRecord& SlideCycle::currentSlide() const
{
    if (!m_daySlides)
        throw DbError::noCurrentRow();
    return m_daySlides->current();
}

void SlideCycle::fncLoadBoard()
{
    if (m_loading)
        return;
    const QScopedValueRollback<bool> loading(m_loading, true);
    try {
        const SlideRecord& slide = currentSlide();
        m_painter.prepare(slide, m_surface, m_state, m_weather);
        if (BoardQueries::countSlides(*m_db) != 0) {
            SlideDrawer::fncShowBoard(m_surface, slide, m_state, m_clock);
            const double seconds = std::max(slide.toReal("SlideSpeed"), minimumSlideSeconds);
            if (seconds * 1000 > 2147483647.0)
                throw DbError(DbError::Kind::Overflow, QStringLiteral("SlideSpeed too large"));
            m_timer2.start(int(std::lround(seconds * 1000)));
            m_state.boardMessage.clear();
        } else {
            m_timer2.start(retryInterval);
        }
    } catch (const DbError& error) {
        if (error.kind() == DbError::Kind::NoCurrentRow) {
            m_timer2.start();
        } else if (!m_timer2.isActive()) {
            // The cycle goes on with the next slide even when the first one failed.
            m_timer2.start(retryInterval);
        }
    }
    emit surfaceChanged();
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
    } catch (const DbError&) {
        showFallback();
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

void SlideCycle::showFallback()
{
    m_painter.paintFallbackScreen(m_surface);
    m_timer2.start(retryInterval);
    // The next tick reads a fresh connection and list for the current date, so a database
    // that was locked, replaced or repaired meanwhile is picked up, and its first slide shows.
    closeAll();
    m_retrying = true;
}
