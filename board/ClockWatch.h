#pragma once

#include <QDateTime>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

class Clock;

// Notices the wall clock jumping (set by hand, corrected by time sync, a machine waking from
// sleep) against a clock that only runs on: timers aimed at wall-clock moments must then be
// aimed again.
class ClockWatch : public QObject
{
    Q_OBJECT
public:
    // Jumps are looked for this often; one smaller than the tolerance is no jump.
    static constexpr int checkIntervalMs = 5000;
    static constexpr qint64 toleranceMs = 1000;

    explicit ClockWatch(const Clock& clock, QObject* parent = nullptr);
    // Compares the two clocks since the last look; a jump is logged and signalled.
    void check();

signals:
    void jumped();

private:
    void mark();

    const Clock& m_clock;
    QElapsedTimer m_running;
    QDateTime m_wallAtMark;
    QTimer m_timer;
};
