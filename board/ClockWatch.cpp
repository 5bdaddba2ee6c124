/*
 * Every checkIntervalMs, compares the wall clock with a monotonic timer and emits jumped when they
 * differ by more than toleranceMs.
 */
#include "ClockWatch.h"

#include "Clock.h"
#include "Logging.h"

ClockWatch::ClockWatch(const Clock& clock, QObject* parent) : QObject(parent), m_clock(clock)
{
    mark();
    connect(&m_timer, &QTimer::timeout, this, &ClockWatch::check);
    m_timer.start(checkIntervalMs);
}

void ClockWatch::mark()
{
    m_running.start();
    m_wallAtMark = m_clock.now();
}

void ClockWatch::check()
{
    // The expected wall time is the mark plus the monotonic time elapsed. For example, a mark at
    // 10:00:00, 5000 ms elapsed and a clock reading 10:00:08 give a jump of 3000 ms.
    const qint64 jump = m_wallAtMark.addMSecs(m_running.elapsed()).msecsTo(m_clock.now());
    // Marking again at every check measures drift per interval, so small differences never add up
    // into a jump.
    mark();
    if (qAbs(jump) <= toleranceMs)
        return;
    qCWarning(lcBoard).noquote() << QStringLiteral(
                                        "The clock jumped by %1 seconds; the slide changes "
                                        "are timed again")
                                        .arg(QString::number(jump / 1000.0, 'f', 1));
    emit jumped();
}
