#include "ScreenSleep.h"

#include "Clock.h"
#include "DbError.h"
#include "Logging.h"
#include "Settings.h"
#include "SlideCycle.h"

#include <algorithm>

ScreenSleep::ScreenSleep(SlideCycle& cycle, const Clock& clock, QObject* parent)
    : QObject(parent), m_cycle(cycle), m_clock(clock),
      m_readLog(lcBoard(), QStringLiteral("Reading the screen on times"), clock)
{
    // Opening at 06:00 means 06:00, not when a coarse timer gets round to it.
    m_change.setTimerType(Qt::PreciseTimer);
    m_change.setSingleShot(true);
    connect(&m_change, &QTimer::timeout, this, &ScreenSleep::apply);
    // Aimed at a wall-clock moment: a clock set by hand or by time sync moves it.
    connect(&cycle.clockWatch(), &ClockWatch::jumped, this, &ScreenSleep::apply);
}

ScreenSleep::~ScreenSleep() = default;

void ScreenSleep::addDisplayPower(std::unique_ptr<DisplayPower> power)
{
    m_powers.push_back(std::move(power));
}

void ScreenSleep::readSettings(BoardDatabase* db)
{
    if (!db)
        return; // the cycle logs why there is no connection
    QString text;
    try {
        text = Settings(db).read(QStringLiteral("ScreenOnTimes"));
        m_readLog.cleared();
    } catch (const DbError& error) {
        // Without a settings row nothing limits the hours; a read that failed keeps them.
        if (error.kind() != DbError::Kind::NoCurrentRow) {
            m_readLog.failed(error.describe());
            return;
        }
    }
    setTimes(text);
}

void ScreenSleep::setTimes(const QString& text)
{
    const bool changed = text != m_text;
    m_text = text;
    m_times = ScreenOnTimes::parse(text);
    if (changed && !m_times.problem().isEmpty())
        qCWarning(lcBoard).noquote()
            << "ScreenOnTimes cannot be read; the screen stays on:" << m_times.problem();
    else if (changed)
        qCInfo(lcBoard).noquote() << "Screen on times:" << m_times.describe();
    // Also for the same text: a reload is a chance to aim again after a clock jump. Not from
    // within the cycle's own list reload, which reads the settings.
    QMetaObject::invokeMethod(this, &ScreenSleep::apply, Qt::QueuedConnection);
}

void ScreenSleep::apply()
{
    const QDateTime now = m_clock.now();
    const bool on = m_times.isOnAt(now);
    if (on && m_asleep)
        wakeUp();
    else if (!on && !m_asleep)
        fallAsleep();
    aimAt(now);
}

void ScreenSleep::aimAt(const QDateTime& now)
{
    m_nextChange = m_times.nextChangeAfter(now);
    if (!m_nextChange.isValid()) {
        m_change.stop();
        return;
    }
    // At most eight days ahead, well inside a timer's range.
    m_change.start(int(std::max<qint64>(0, now.msecsTo(m_nextChange))));
}

void ScreenSleep::fallAsleep()
{
    m_asleep = true;
    qCInfo(lcBoard).noquote() << "Outside the screen on times: the display is turned off until"
                              << m_times.nextChangeAfter(m_clock.now()).toString(Qt::ISODate);
    m_cycle.pause(SlideCycle::Pause::Sleep);
    for (const auto& power : m_powers)
        power->turnOff();
    emit asleepChanged(true);
}

void ScreenSleep::wakeUp()
{
    m_asleep = false;
    qCInfo(lcBoard).noquote() << "Within the screen on times: the display is turned on";
    for (const auto& power : m_powers)
        power->turnOn();
    m_cycle.startOver();
    emit asleepChanged(false);
}
