/*
 * Throttles the log of one lasting failure: the first failed() warns at once, later ones are
 * counted and summed up in one warning per interval, and cleared() writes one info line only when
 * a failure run is open.
 */
#include "RepeatingFailureLog.h"

#include "Clock.h"

RepeatingFailureLog::RepeatingFailureLog(const QLoggingCategory& category, const QString& what,
                                         const Clock& clock)
    : m_category(category), m_what(what), m_clock(clock)
{
}

void RepeatingFailureLog::failed(const QString& cause)
{
    const QDateTime now = m_clock.now();
    if (!m_failing) {
        m_failing = true;
        m_unlogged = 0;
        m_lastLogged = now;
        qCWarning(m_category).noquote() << m_what << "failed:" << cause;
        return;
    }
    // A clock set back (a time zone or NTP correction) must not silence the log for good.
    const qint64 since = m_lastLogged.msecsTo(now);
    // A negative gap falls through and logs at once, which restarts the interval. Example:
    // failures at 0, 20, 40 and 65 s log at 0 s and at 65 s, the second line saying 3 times.
    if (since >= 0 && since < repeatIntervalMs) {
        ++m_unlogged;
        return;
    }
    qCWarning(m_category).noquote()
        << m_what << "still failing," << m_unlogged + 1 << "times since the last line:" << cause;
    m_unlogged = 0;
    m_lastLogged = now;
}

void RepeatingFailureLog::cleared()
{
    if (!m_failing)
        return;
    m_failing = false;
    qCInfo(m_category).noquote() << m_what << "works again";
}
