/*
 * Checks that the time zone and the locale are pinned inside every test program, so the UTC offset
 * is zero and numbers and dates take English forms. The second test runs the first again in a
 * child copy of this same program with one environment variable changed. It passes only if the
 * pinning overrides what the shell hands down.
 */
#include <QDateTime>
#include <QLocale>
#include <QProcess>
#include <QtTest>

// Every test program reads dates, times and numbers alike whatever time zone and locale the
// machine, or the shell that started the test, has.
class TestPinnedEnvironment : public QObject
{
    Q_OBJECT

private slots:
    void datesAndNumbersReadAsPinned()
    {
        // An offset of zero means local time is UTC.
        QCOMPARE(QDateTime::currentDateTime().offsetFromUtc(), 0);
        // That noon gives 1719835200 seconds only when the local zone is UTC.
        QCOMPARE(QDateTime(QDate(2024, 7, 1), QTime(12, 0)).toSecsSinceEpoch(), 1719835200);
        // A comma groups the thousands and a point comes before the decimals.
        QCOMPARE(QLocale().toString(1234.5), QString("1,234.5"));
        QCOMPARE(QLocale().toString(QDate(2024, 7, 1), "dddd d MMMM"), QString("Monday 1 July"));
    }

    void aShellWithAnotherZoneOrLocaleChangesNothing_data()
    {
        QTest::addColumn<QString>("variable");
        QTest::addColumn<QString>("value");
        // POSIX TZ strings give the offset west of UTC, so the minus sign means 5 hours 45 minutes
        // east.
        QTest::newRow("a zone east of UTC by a fraction of an hour") << "TZ"
                                                                     << "NPT-5:45";
        QTest::newRow("a zone with summer time") << "TZ"
                                                 << "America/New_York";
        QTest::newRow("a German locale for everything") << "LC_ALL"
                                                        << "de_DE.UTF-8";
        QTest::newRow("a French language only") << "LANG"
                                                << "fr_FR.UTF-8";
    }

    // The check above, run again in a program of its own started with the other setting.
    void aShellWithAnotherZoneOrLocaleChangesNothing()
    {
        QFETCH(QString, variable);
        QFETCH(QString, value);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // LC_ALL overrides LANG, so it is dropped to let the LANG row take effect.
        environment.remove("LC_ALL");
        environment.insert(variable, value);
        QProcess child;
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        // QtTest runs only the test function named on the command line.
        child.start(QCoreApplication::applicationFilePath(), {"datesAndNumbersReadAsPinned"});
        QVERIFY(child.waitForFinished(30000));
        // The merged output of the child becomes the failure message.
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
                 child.readAll().constData());
    }
};

QTEST_GUILESS_MAIN(TestPinnedEnvironment)
#include "tst_pinnedenvironment.moc"
