/*
 * Runs a ScreenSleep over a real SlideCycle with a fixed Clock. It checks that the display is
 * turned off and on at the ScreenOnTimes boundaries and that the cycle pauses and resumes with it.
 * RecordingDisplayPower appends each request to the test's display list, so the order of off and
 * on calls can be compared. start and changeSetting repeat the board's order of calls. QTRY waits
 * let the sleep's timer fire once the fixed clock has been moved.
 */
#include "Clock.h"
#include "DisplayPower.h"
#include "LogCapture.h"
#include "ScreenSleep.h"
#include "Settings.h"
#include "SlideCycle.h"
#include "SlideSurface.h"
#include "TestInstall.h"

#include <QtTest>
#include <memory>

namespace
{
// What the board asked of its display, in order.
class RecordingDisplayPower : public DisplayPower
{
public:
    // Holds a reference to the test's list, which is a member of the test object and outlives each
    // ScreenSleep.
    explicit RecordingDisplayPower(QStringList& calls) : m_calls(calls) {}
    void turnOff() override { m_calls << QStringLiteral("off"); }
    void turnOn() override { m_calls << QStringLiteral("on"); }

private:
    QStringList& m_calls;
};

const QString shopHours = QStringLiteral("Mon-Fri 06:00-22:00; Sat,Sun 08:00-20:00");

// 2026-03-02 is a Monday.
QDateTime monday(int hour, int minute, int second = 0, int ms = 0)
{
    // Seconds and milliseconds allow moments just before a boundary, such as 200 ms before
    // closing.
    return QDateTime(QDate(2026, 3, 2), QTime(hour, minute, second, ms));
}
} // namespace

class TestScreenSleep : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestInstall> install;
    std::unique_ptr<SlideSurface> surface;
    std::unique_ptr<SlideCycle> cycle;
    std::unique_ptr<ScreenSleep> sleep;
    QStringList display;
    Clock clock;

    // As the board does at load: the first slide, then the hours as stored.
    void start(const QString& hours, const QDateTime& now)
    {
        clock.setFixed(now);
        Settings(&install->db()).write(QStringLiteral("ScreenOnTimes"), hours);
        cycle = std::make_unique<SlideCycle>(install->folder(), *surface, clock);
        cycle->openConnection();
        cycle->openDaySlides();
        cycle->fncLoadBoard();
        QTRY_COMPARE(cycle->shownSlideName(), QStringLiteral("B"));
        sleep = std::make_unique<ScreenSleep>(*cycle, clock);
        sleep->addDisplayPower(std::make_unique<RecordingDisplayPower>(display));
        sleep->readSettings(cycle->database());
        QTest::qWait(0);
    }

    // As the board hears of a change: the cycle reads the database again, then the setting.
    void changeSetting(const QString& hours)
    {
        Settings(&install->db()).write(QStringLiteral("ScreenOnTimes"), hours);
        cycle->contentChanged();
        sleep->readSettings(cycle->database());
    }

private slots:
    void init()
    {
        install = std::make_unique<TestInstall>();
        install->addSlide(QStringLiteral("B"));
        surface = std::make_unique<SlideSurface>();
        surface->resize(QSize(320, 180));
        display.clear();
    }

    // The sleep is built from *cycle, so it is destroyed first.
    void cleanup()
    {
        sleep.reset();
        cycle.reset();
        install.reset();
    }

    void theDisplayGoesOffAtClosingAndTheSlidesWait()
    {
        LogCapture log;
        // At 21:59:59.800 the board is inside the hours, so no display call is made and the next
        // change is 22:00.
        start(shopHours, monday(21, 59, 59, 800));
        QVERIFY(display.isEmpty());
        QCOMPARE(sleep->nextChange(), monday(22, 0));
        clock.setFixed(monday(22, 0));
        QTRY_VERIFY(sleep->isAsleep());
        QCOMPARE(display, QStringList{"off"});
        QVERIFY(cycle->isPaused());
        // While asleep, the slide timer stops as well as the display, so the slides wait.
        QVERIFY(!cycle->timer2().isActive());
        // After Monday's closing, the next change is Tuesday's 06:00 opening.
        QCOMPARE(sleep->nextChange(), monday(6, 0).addDays(1));
        QVERIFY(log.linesOf("brevix.board")
                    .contains("Outside the screen on times: the display is turned off until "
                              "2026-03-03T06:00:00"));
    }

    void atOpeningTheDisplayComesOnWithTheSlideDueThen()
    {
        // Starting just before opening, the sleep turns the display off at once. That is the "off"
        // the next check expects.
        start(shopHours, monday(5, 59, 59, 800));
        QVERIFY(sleep->isAsleep());
        // Added in the night: the list read at waking holds it, ahead of the slide left up.
        install->addSlide(QStringLiteral("A"));
        clock.setFixed(monday(6, 0));
        QTRY_VERIFY(!sleep->isAsleep());
        QCOMPARE(display, (QStringList{"off", "on"}));
        // The slide list is read again on waking, so the new slide "A" is shown in place of "B".
        QTRY_COMPARE(cycle->shownSlideName(), QStringLiteral("A"));
        QVERIFY(!cycle->isPaused());
        QVERIFY(cycle->timer2().isActive());
    }

    void wakingDuringAnAnnouncementLeavesTheSlidesToItsEnd()
    {
        start(shopHours, monday(5, 59, 59, 800));
        QVERIFY(sleep->isAsleep());
        // An announcement pause is held before waking, and waking must not lift it.
        cycle->pause(SlideCycle::Pause::Announcement);
        install->addSlide(QStringLiteral("A"));
        clock.setFixed(monday(6, 0));
        QTRY_VERIFY(!sleep->isAsleep());
        QCOMPARE(display, (QStringList{"off", "on"}));
        QVERIFY(cycle->isPaused());
        QVERIFY(!cycle->timer2().isActive());
        QTRY_VERIFY(!cycle->isPreparing());
        // Until the announcement ends, "B" stays shown once preparing is done.
        QCOMPARE(cycle->shownSlideName(), QStringLiteral("B"));
        // The slide due at waking shows once the announcement ends.
        cycle->resume(SlideCycle::Pause::Announcement);
        QTRY_COMPARE(cycle->shownSlideName(), QStringLiteral("A"));
        QVERIFY(cycle->timer2().isActive());
    }

    void aChangedSettingIsAppliedAtOnce()
    {
        // An empty setting means always on, so there is no next change.
        start(QString(), monday(23, 0));
        QVERIFY(!sleep->isAsleep());
        QVERIFY(!sleep->nextChange().isValid());
        changeSetting(shopHours);
        QTRY_VERIFY(sleep->isAsleep());
        changeSetting(QString());
        QTRY_VERIFY(!sleep->isAsleep());
        // Going to sleep and waking again each give exactly one display call.
        QCOMPARE(display, (QStringList{"off", "on"}));
    }

    void unreadableHoursKeepTheScreenOnAndAreLoggedOnce()
    {
        LogCapture log;
        // The setting is read again right after start, and the test expects a single log line and
        // no display call.
        start(QStringLiteral("Mon-Fry 06:00-22:00"), monday(23, 0));
        sleep->readSettings(cycle->database());
        QTest::qWait(0);
        QVERIFY(!sleep->isAsleep());
        QVERIFY(display.isEmpty());
        QCOMPARE(log.linesOf("brevix.board").filter("ScreenOnTimes cannot be read").size(), 1);
    }

    void aClockThatJumpedIsFollowedWhenTheTimerLooksAgain_data()
    {
        QTest::addColumn<bool>("seenByTheWatch");
        QTest::newRow("looked at again") << false;
        QTest::newRow("the jump seen by the board's clock watch") << true;
    }

    void aClockThatJumpedIsFollowedWhenTheTimerLooksAgain()
    {
        QFETCH(bool, seenByTheWatch);
        // At noon the sleep's timer aims at 22:00.
        start(shopHours, monday(12, 0));
        // Set forward past closing while the timer still aims at 22:00: looking again now
        // sleeps and aims at the next opening.
        clock.setFixed(monday(23, 0));
        if (seenByTheWatch)
            cycle->clockWatch().check();
        else
            sleep->apply();
        QVERIFY(sleep->isAsleep());
        // Either path must see 23:00 as closed and aim at Tuesday's 06:00.
        QCOMPARE(sleep->nextChange(), monday(6, 0).addDays(1));
    }
};

QTEST_MAIN(TestScreenSleep)
#include "tst_screensleep.moc"
