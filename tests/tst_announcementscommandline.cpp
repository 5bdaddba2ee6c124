/*
 * Drives the announcements command line through run(), which passes it the arguments, a temporary
 * install folder, a fixed clock and two text streams captured as strings. Each test then checks
 * the exit code, what was said on each stream and what the database holds afterwards. Bad
 * arguments must give BadInput, a message and no change to the database. A good --announce writes
 * one announcement on each engine TestInstall offers, and --clear-announcements removes them all
 * and reports the count.
 */
#include "Announcements.h"
#include "AnnouncementsCommandLine.h"
#include "Clock.h"
#include "TestInstall.h"

#include <QtTest>

class TestAnnouncementsCommandLine : public QObject
{
    Q_OBJECT

    Clock clock;
    QString out;
    QString err;

    // Both strings are emptied first so each call's output is judged alone. The streams are
    // locals, so whatever they buffer is flushed into out and err when they are destroyed, before
    // the caller reads them.
    int run(TestInstall& install, const QStringList& arguments)
    {
        out.clear();
        err.clear();
        QTextStream outStream(&out);
        QTextStream errStream(&err);
        return AnnouncementsCommandLine::run(arguments, install.folder(), clock, outStream,
                                             errStream);
    }

private slots:
    // The clock is fixed at noon so start times, end times and the "until" wording can be compared
    // exactly: noon plus 60 minutes reads 2026-03-04 13:00.
    void init() { clock.setFixed(QDateTime(QDate(2026, 3, 4), QTime(12, 0))); }

    // Each row pairs an argument list with a piece of the expected error message; "said" need only
    // be contained in err, not equal it.
    void badInputWritesNothing_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("said");
        QTest::newRow("no text") << QStringList{"--announce"} << "--announce needs a value";
        QTest::newRow("blank text")
            << QStringList{"--announce", "  "} << "--announce needs the text";
        QTest::newRow("only a header")
            << QStringList{"--announce", "", "--header", "Hi"} << "--announce needs the text";
        QTest::newRow("zero minutes") << QStringList{"--announce", "x", "--minutes", "0"}
                                      << "positive whole number, not \"0\"";
        QTest::newRow("negative minutes")
            << QStringList{"--announce", "x", "--minutes", "-5"} << "positive whole number";
        QTest::newRow("a fraction of minutes")
            << QStringList{"--announce", "x", "--minutes", "1.5"} << "positive whole number";
        QTest::newRow("words for minutes")
            << QStringList{"--announce", "x", "--minutes", "ten"} << "positive whole number";
        QTest::newRow("minutes without a value")
            << QStringList{"--announce", "x", "--minutes"} << "--minutes needs a value";
        QTest::newRow("an unknown option")
            << QStringList{"--announce", "x", "--colour", "red"} << "Unknown option --colour";
        QTest::newRow("clear with more")
            << QStringList{"--clear-announcements", "now"} << "takes nothing after it";
    }

    void badInputWritesNothing()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, said);
        TestInstall install;
        // One announcement is there before the run, so a rejected --announce that still added or a
        // rejected --clear-announcements that still cleared would change the count of one checked
        // at the end.
        Announcement standing;
        standing.text = QStringLiteral("standing");
        standing.startsAt = clock.now();
        standing.endsAt = clock.now().addSecs(60);
        Announcements::add(install.db(), standing);
        QCOMPARE(run(install, arguments), int(AnnouncementsCommandLine::BadInput));
        QVERIFY2(err.contains(said), qPrintable(err));
        QVERIFY(err.contains("Nothing was written."));
        QVERIFY(out.isEmpty());
        QCOMPARE(Announcements::all(install.db()).size(), 1);
    }

    void anAnnouncementIsWrittenOnEitherEngine_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("boards");
        QTest::addColumn<int>("minutes");
        QTest::addColumn<QString>("said");
        // Each case is added once per engine, its row name prefixed with the engine. The first
        // case passes no --minutes yet expects 60 minutes, so 60 is what the command uses when
        // none is given.
        for (const QString& engine : TestInstall::engines()) {
            QTest::addRow("%s: text alone, for an hour", qPrintable(engine))
                << engine << QStringList{} << ""
                << "" << 60 << "on every board for 60 minutes, until 2026-03-04 13:00";
            QTest::addRow("%s: every option", qPrintable(engine))
                << engine
                << QStringList{"--header", "Tonight", "--boards", "Front, Bar", "--minutes", "15"}
                << "Tonight"
                << "Front, Bar" << 15 << "on the boards Front, Bar for 15 minutes";
        }
    }

    void anAnnouncementIsWrittenOnEitherEngine()
    {
        QFETCH(QString, engine);
        QFETCH(QStringList, options);
        QFETCH(QString, header);
        QFETCH(QString, boards);
        QFETCH(int, minutes);
        QFETCH(QString, said);
        BREVIX_SKIP_UNLESS_ENGINE_READY(engine);
        TestInstall install(engine);
        QCOMPARE(run(install, QStringList{"--announce", "Kitchen closes at 9"} + options),
                 int(AnnouncementsCommandLine::Done));
        // The wording depends on the options: no --boards gives "on every board", while a list of
        // boards is named in the message.
        QVERIFY2(out.contains(said), qPrintable(out));
        QVERIFY(err.isEmpty());
        const QList<Announcement> all = Announcements::all(install.db());
        QCOMPARE(all.size(), 1);
        QCOMPARE(all[0].text, QString("Kitchen closes at 9"));
        QCOMPARE(all[0].header, header);
        QCOMPARE(all[0].boards, boards);
        QCOMPARE(all[0].startsAt, clock.now());
        // The end is the fixed now plus minutes times 60 seconds: 15 minutes is 900 seconds, so
        // 12:00 to 12:15.
        QCOMPARE(all[0].endsAt, clock.now().addSecs(minutes * 60));
    }

    void clearingTakesEveryAnnouncementAway()
    {
        TestInstall install;
        // The second announcement lasts only 5 minutes but is still present when clearing runs,
        // since the clock does not move, so the report counts 2.
        QCOMPARE(run(install, {"--announce", "one"}), 0);
        QCOMPARE(run(install, {"--announce", "two", "--minutes", "5"}), 0);
        QCOMPARE(run(install, {"--clear-announcements"}), 0);
        QCOMPARE(out.trimmed(), QString("Cleared 2 announcements."));
        QVERIFY(Announcements::all(install.db()).isEmpty());
    }
};

QTEST_MAIN(TestAnnouncementsCommandLine)
#include "tst_announcementscommandline.moc"
