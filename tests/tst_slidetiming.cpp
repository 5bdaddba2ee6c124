/*
 * Checks two timing rules for a board's slides. WallClockPosition::at takes a list of slide
 * lengths in milliseconds and a wall-clock moment, and returns the slide that should be showing
 * and when it ends. The expected rows match counting milliseconds since midnight modulo the length
 * of one pass, so boards started at different times agree. ClockWatch is tested against a Clock
 * held at fixed times: moving the clock and calling check() should emit jumped and write one log
 * line for a large move, and nothing for a small move or for a second look with no move.
 */
#include "Clock.h"
#include "ClockWatch.h"
#include "LogCapture.h"
#include "WallClockPosition.h"

#include <QSignalSpy>
#include <QtTest>

class TestSlideTiming : public QObject
{
    Q_OBJECT

private slots:
    void theWallClockPlacesTheList_data()
    {
        QTest::addColumn<QList<int>>("slideMs");
        QTest::addColumn<QDateTime>("moment");
        QTest::addColumn<int>("index");
        QTest::addColumn<QDateTime>("end");
        const QDate day(2026, 3, 4);
        const auto at = [day](int h, int m, int s, int ms = 0) {
            return QDateTime(day, QTime(h, m, s, ms));
        };
        const QList<int> two{5000, 5000};
        const QList<int> three{5000, 5000, 5000};
        // Two 5000 ms slides make a 10000 ms pass, and midnight is offset 0, so slide 0 runs until
        // 00:00:05.
        QTest::newRow("midnight starts the first") << two << at(0, 0, 0) << 0 << at(0, 0, 5);
        // Offset 5000 is where slide 1 begins, so a moment on the boundary belongs to the later
        // slide.
        QTest::newRow("a change falls on its moment") << two << at(0, 0, 5) << 1 << at(0, 0, 10);
        // Started mid-pass: the slide the others show, for the rest of its time.
        QTest::newRow("a restart mid-slide joins in step")
            << two << at(12, 0, 7, 500) << 1 << at(12, 0, 10);
        // 12:00:07.5 is 43207500 ms after midnight, offset 7500 into the pass, so slide 1
        // (spanning 5000 to 10000) ends at 12:00:10. Ten seconds later the offset is 7000, so the
        // same slide ends at 12:00:20.
        QTest::newRow("a restart a pass later, the same")
            << two << at(12, 0, 17) << 1 << at(12, 0, 20);
        // The pass is 65000 ms. 10:00:00 is 36000000 ms, offset 55000, which lies inside slide 1's
        // span of 2000 to 62000, so it ends 7000 ms later at 10:00:07.
        QTest::newRow("slides of their own times")
            << QList<int>{2000, 60000, 3000} << at(10, 0, 0) << 1 << at(10, 0, 7);
        // A slide added shifts every board alike.
        QTest::newRow("a list of two at 12:00:12") << two << at(12, 0, 12) << 0 << at(12, 0, 15);
        // Three slides make a 15000 ms pass, and 43212000 ms leaves offset 12000, which is in
        // slide 2, ending 3000 ms later just like the two-slide row.
        QTest::newRow("the same moment with a slide added")
            << three << at(12, 0, 12) << 2 << at(12, 0, 15);
        // 23:59:58 is offset 4000 into a 7000 ms pass, so the slide would run to 00:00:01, but the
        // expected end is the next midnight, where the count starts over.
        QTest::newRow("the day's last slide gives way at midnight")
            << QList<int>{7000} << at(23, 59, 58) << 0 << QDateTime(day.addDays(1), QTime(0, 0));
        // With no slides the expected index is -1 and the end a null QDateTime.
        QTest::newRow("an empty list") << QList<int>{} << at(12, 0, 0) << -1 << QDateTime();
    }

    void theWallClockPlacesTheList()
    {
        QFETCH(QList<int>, slideMs);
        QFETCH(QDateTime, moment);
        QFETCH(int, index);
        QFETCH(QDateTime, end);
        const WallClockPosition::Slot slot = WallClockPosition::at(slideMs, moment);
        QCOMPARE(slot.index, index);
        QCOMPARE(slot.end, end);
    }

    void aJumpOfTheClockIsLogged_data()
    {
        QTest::addColumn<qint64>("jumpMs");
        QTest::addColumn<bool>("logged");
        // The rows put the threshold between 500 and 2000 ms and show that a move backwards counts
        // as well as one forwards.
        QTest::newRow("an hour ahead") << qint64(3600000) << true;
        QTest::newRow("two seconds back") << qint64(-2000) << true;
        QTest::newRow("half a second is no jump") << qint64(500) << false;
    }

    void aJumpOfTheClockIsLogged()
    {
        QFETCH(qint64, jumpMs);
        QFETCH(bool, logged);
        const QDateTime start(QDate(2026, 3, 4), QTime(12, 0));
        Clock clock;
        clock.setFixed(start);
        ClockWatch watch(clock);
        QSignalSpy jumped(&watch, &ClockWatch::jumped);
        LogCapture log;
        clock.setFixed(start.addMSecs(jumpMs));
        watch.check();
        // Exactly one signal for a jump: check() reports the move once, not once per slide or per
        // millisecond.
        QCOMPARE(jumped.size(), logged ? 1 : 0);
        // Only lines of this logging category are counted, so other output does not disturb the
        // count.
        const QStringList lines = log.linesOf("brevix.board");
        QCOMPARE(lines.size(), logged ? 1 : 0);
        if (logged)
            QVERIFY2(lines[0].contains("clock jumped by"), qPrintable(lines[0]));
        // Measured from the last look: the clock standing still after it is no second jump.
        watch.check();
        QCOMPARE(jumped.size(), logged ? 1 : 0);
    }
};

QTEST_MAIN(TestSlideTiming)
#include "tst_slidetiming.moc"
