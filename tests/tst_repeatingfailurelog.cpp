/*
 * Checks that RepeatingFailureLog turns a stream of identical failures into one line at first, a
 * count line once a minute has passed, and a single recovery line. The Clock is fixed, so time
 * moves only when the test sets it. LogCapture collects the written lines by category for the
 * checks.
 */
#include "Clock.h"
#include "LogCapture.h"
#include "Logging.h"
#include "RepeatingFailureLog.h"

#include <QtTest>

class TestRepeatingFailureLog : public QObject
{
    Q_OBJECT

private slots:
    // The first failure is logged at once. The next 59 failures, one second apart, add nothing. At
    // 60 seconds after the first line, one more failure writes a line that gives the count and the
    // newest reason.
    void aFailureAndItsRecoveryGiveOneLineEach()
    {
        Clock clock;
        clock.setFixed(QDateTime(QDate(2026, 5, 1), QTime(9, 0)));
        LogCapture log;
        RepeatingFailureLog failure(lcBoard(), "fncLoadBoard: the slide list", clock);

        failure.failed("ProviderFailure (-2147467259): database disk image is malformed");
        // Runs from second 1 to 59, so the clock ends at 09:00:59 and is still inside the quiet
        // minute.
        for (int second = 1; second < 60; ++second) {
            clock.setFixed(clock.now().addSecs(1));
            failure.failed("ProviderFailure (-2147467259): database disk image is malformed");
        }
        QCOMPARE(log.linesOf("brevix.board"),
                 QStringList({"fncLoadBoard: the slide list failed: ProviderFailure "
                              "(-2147467259): database disk image is malformed"}));

        clock.setFixed(clock.now().addSecs(1)); // a minute after the first line
        failure.failed("still broken");
        QCOMPARE(log.linesOf("brevix.board").size(), 2);
        QVERIFY(log.linesOf("brevix.board").last().contains("60 times"));
        QVERIFY(log.linesOf("brevix.board").last().endsWith("still broken"));

        // Clearing twice gives a single recovery line, because only the change from failing to
        // working is logged.
        failure.cleared();
        failure.cleared();
        QCOMPARE(log.linesOf("brevix.board").size(), 3);
        QCOMPARE(log.linesOf("brevix.board").last(), "fncLoadBoard: the slide list works again");
        QVERIFY(!failure.isFailing());

        // After a recovery, a new failure is logged at once instead of waiting for a minute.
        failure.failed("again");
        QCOMPARE(log.linesOf("brevix.board").size(), 4);
    }

    void aClockSetBackDoesNotSilenceTheLog()
    {
        Clock clock;
        clock.setFixed(QDateTime(QDate(2026, 5, 1), QTime(9, 0)));
        LogCapture log;
        RepeatingFailureLog failure(lcDb(), "open", clock);
        failure.failed("busy");
        // An hour backwards makes the elapsed time negative. The test expects that not to count as
        // inside the quiet minute, so the second failure is logged too.
        clock.setFixed(clock.now().addSecs(-3600));
        failure.failed("busy");
        QCOMPARE(log.linesOf("brevix.db").size(), 2);
    }
};

QTEST_GUILESS_MAIN(TestRepeatingFailureLog)
#include "tst_repeatingfailurelog.moc"
