#include "SlideFade.h"

#include "CrossFade.h"
#include "Logging.h"
#include "Settings.h"

#include <algorithm>
#include <cmath>

SlideFade::SlideFade(const Clock& clock, QObject* parent)
    : QObject(parent),
      m_settingsLog(lcBoard(), QStringLiteral("Reading the slide transition"), clock)
{
    m_frame.setSingleShot(true);
    // A coarse timer may be a twentieth of its wait late: frames would bunch and gape.
    m_frame.setTimerType(Qt::PreciseTimer);
    connect(&m_frame, &QTimer::timeout, this, &SlideFade::nextFrame);
}

void SlideFade::readSettings(BoardDatabase& db)
{
    QString problem;
    m_transition = SlideTransition::read(Settings(&db), &problem);
    if (problem.isEmpty())
        m_settingsLog.cleared();
    else
        m_settingsLog.failed(problem);
}

void SlideFade::start(qreal refreshRate)
{
    // A screen that reports no rate, or a wild one, is taken as the common 60 Hz.
    const qreal rate = refreshRate >= 20 && refreshRate <= 500 ? refreshRate : 60;
    m_intervalMs = 1000.0 / rate;
    m_started.start();
    m_frameNumber = 0;
    m_progress = 0;
    m_running = true;
    m_frame.start(int(std::lround(m_intervalMs)));
}

void SlideFade::stop()
{
    m_frame.stop();
    m_running = false;
    m_progress = 1;
}

void SlideFade::nextFrame()
{
    const double elapsed = m_started.nsecsElapsed() / 1e6;
    // The frame slot this one falls in: a late frame takes the latest slot, not a missed one.
    m_frameNumber = std::max(m_frameNumber + 1, qint64(elapsed / m_intervalMs));
    const double slot = m_frameNumber * m_intervalMs;
    m_progress = CrossFade::progress(qint64(slot), m_transition.ms);
    const bool last = m_progress >= 1;
    if (last)
        m_running = false;
    emit frameDue();
    if (last) {
        emit finished();
        return;
    }
    const double now = m_started.nsecsElapsed() / 1e6;
    // A frame that takes longer than the refresh (a large screen on a small processor) is
    // painted every second or third refresh instead: even steps, not a stutter. The estimate
    // follows a slower frame at once and a faster one gently.
    m_paintMs = std::max(now - elapsed, m_paintMs * 0.8);
    const int stride = std::clamp(int(std::ceil(m_paintMs * 1.2 / m_intervalMs)), 1, maximumStride);
    const qint64 next = std::max(m_frameNumber + stride, qint64(now / m_intervalMs) + 1);
    m_frameNumber = next - 1;
    m_frame.start(std::max(0, int(std::lround(next * m_intervalMs - now))));
}
