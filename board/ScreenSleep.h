#pragma once

#include "DisplayPower.h"
#include "RepeatingFailureLog.h"
#include "ScreenOnTimes.h"

#include <QObject>
#include <QTimer>
#include <memory>
#include <vector>

class BoardDatabase;
class Clock;
class SlideCycle;

// Puts the board to sleep outside the hours of setting ScreenOnTimes: the display goes off and
// the slides wait; at opening the display comes on and the slide due then shows at once. A
// single timer is aimed at the next opening or closing.
class ScreenSleep : public QObject
{
    Q_OBJECT
public:
    ScreenSleep(SlideCycle& cycle, const Clock& clock, QObject* parent = nullptr);
    ~ScreenSleep() override;

    void addDisplayPower(std::unique_ptr<DisplayPower> power);
    // Reads the setting; while it cannot be read the hours read last stay (logged).
    void readSettings(BoardDatabase* db);
    // A changed text is applied at once; unreadable text keeps the screen on, logged once.
    void setTimes(const QString& text);
    bool isAsleep() const { return m_asleep; }
    // When the timer next looks; invalid while the hours never change.
    QDateTime nextChange() const { return m_nextChange; }

public slots:
    // Sleeps or wakes as the clock now says and aims the timer again: also for a clock that
    // jumped.
    void apply();

signals:
    void asleepChanged(bool asleep);

private:
    void fallAsleep();
    void wakeUp();
    void aimAt(const QDateTime& now);

    SlideCycle& m_cycle;
    const Clock& m_clock;
    std::vector<std::unique_ptr<DisplayPower>> m_powers;
    RepeatingFailureLog m_readLog;
    QString m_text;
    ScreenOnTimes m_times;
    bool m_asleep = false;
    QDateTime m_nextChange;
    QTimer m_change;
};
