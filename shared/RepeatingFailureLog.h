#pragma once

#include <QDateTime>
#include <QLoggingCategory>
#include <QString>

class Clock;

// Logs one condition that may fail for days on end (a board on its fallback for a week): a
// warning when it starts, at most one a minute while it lasts, one info line when it clears,
// so an unattended board's log says why without filling a disk.
class RepeatingFailureLog
{
public:
    static constexpr qint64 repeatIntervalMs = 60 * 1000;

    // what: the condition in a few words, such as "fncLoadBoard: showing the fallback picture".
    RepeatingFailureLog(const QLoggingCategory& category, const QString& what, const Clock& clock);

    void failed(const QString& cause);
    void cleared();
    bool isFailing() const { return m_failing; }

private:
    const QLoggingCategory& m_category;
    QString m_what;
    const Clock& m_clock;
    bool m_failing = false;
    QDateTime m_lastLogged;
    int m_unlogged = 0;
};
