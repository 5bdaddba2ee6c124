/*
 * Tests how content edits reach a running board. On a server they travel through PostgreSQL
 * notifications on brevix_content and BoardSync passes that bring them into OfflineCopy; on a
 * single PC a ChangeWatch follows the database file. Either way the change ends in the SlideCycle
 * of a BoardWindow. Server tests begin with useServer, which skips without a test server and
 * appends a [Board] name of "front" to Brevix.conf. board() re-reads that file on every call, so
 * the InstallFolder and ServerAddress values reflect it. init fixes the clock and cleanup drops
 * the install, so no test sees another's state.
 */
#include "BoardDatabase.h"
#include "BoardSchema.h"
#include "BoardSync.h"
#include "BoardWindow.h"
#include "BrevixConfig.h"
#include "ChangeWatch.h"
#include "Clock.h"
#include "LogCapture.h"
#include "OfflineCopy.h"
#include "ScriptedPrompts.h"
#include "SlideCycle.h"
#include "TestInstall.h"

#include <QFile>
#include <QSignalSpy>
#include <QSqlDriver>
#include <QtTest>

#include <cstdio>
#include <memory>
#include <unistd.h>

// An edit reaches the board at once: on a server through its notifications, with the
// once-a-pass check behind them, and on a single PC through the database file it watches.
class TestChanges : public QObject
{
    Q_OBJECT

    static constexpr int generous = 15000;
    // Null until useServer or the test makes one; reset in cleanup, which releases the install
    // between tests.
    std::unique_ptr<TestInstall> install;
    Clock clock;

    // Slides that stand for ten minutes: only the test steps the cycle.
    void addSlides(const QStringList& names)
    {
        for (const QString& name : names)
            install->addSlide(name, {{"SlideSpeed", "600"}});
    }

    void useServer()
    {
        // Every server test depends on this check, since a test database server may not be present
        // where the tests run.
        if (!TestServerDatabase::isAvailable())
            QSKIP(TestServerDatabase::unavailableReason());
        install = std::make_unique<TestInstall>(QStringLiteral("postgresql"));
        QFile config(install->path() + QStringLiteral("/Brevix.conf"));
        // Append mode keeps the [Database] group the install wrote and adds the board name
        // "front", the same name later passed to OfflineCopy and BoardSync.
        QVERIFY(config.open(QIODevice::Append));
        config.write("[Board]\nName=front\n");
    }

    InstallFolder board() const
    {
        // The configuration is read again on each call, so the appended [Board] group is always
        // included.
        return InstallFolder(install->path(), BrevixConfig::readFrom(install->path()));
    }
    ServerAddress server() const { return board().config().server(); }

    std::unique_ptr<BoardDatabase> openServer()
    {
        // Each call opens a separate connection, so tests can have a listener and a writer at the
        // same time.
        return BoardDatabase::openServer(server(), BoardSchema::databasePassword());
    }

    void terminateServerConnections()
    {
        // The test's own connection is closed first. The administrative query then ends every
        // session on the board database, including the listening connections of any running
        // BoardSync.
        install->closeDb();
        TestServerDatabase::administer(QStringLiteral("SELECT pg_terminate_backend(pid) FROM "
                                                      "pg_stat_activity WHERE datname = '%1'")
                                           .arg(server().name));
    }

    static void rename(BoardDatabase& db, const QString& from, const QString& to)
    {
        // A single UPDATE of a slide's name, which counts as a content write and so raises a
        // notification on a server.
        db.run(QStringLiteral("UPDATE BoardSlides SET SlideName = ? WHERE SlideName = ?"),
               {to, from});
    }

    // A window that has shown its first slide.
    static void start(BoardWindow& window)
    {
        // The window must load, show a first slide and finish preparing before a test acts, so
        // later checks start from a settled cycle.
        window.resize(320, 180);
        QVERIFY(window.load());
        QTRY_VERIFY_WITH_TIMEOUT(!window.cycle().shownSlideName().isEmpty(), generous);
        QTRY_VERIFY_WITH_TIMEOUT(!window.cycle().isPreparing(), generous);
    }

private slots:
    // A fixed clock keeps slide timing and schedules independent of the time the tests run.
    void init() { clock.setFixed(QDateTime(QDate(2026, 3, 4), QTime(12, 0))); }
    void cleanup() { install.reset(); }

    void theServerDatabaseTellsItsListenersOfEveryContentWrite()
    {
        useServer();
        auto listener = openServer();
        QSqlDriver* driver = listener->connection().driver();
        // The listener subscribes through Qt's driver on its own connection, just as a board
        // would.
        QVERIFY(driver->subscribeToNotification(QStringLiteral("brevix_content")));
        QSignalSpy notified(driver, &QSqlDriver::notification);
        addSlides({"Everyone"});
        QVERIFY(notified.wait(generous));
        // A server made before the notification is brought up to it when a program opens it.
        install->db().run(QStringLiteral(
            "CREATE OR REPLACE FUNCTION brevix_content_changed() RETURNS trigger LANGUAGE "
            "plpgsql AS $$ BEGIN UPDATE ContentVersion SET Version = Version + 1; RETURN NULL; "
            "END $$"));
        // The replaced function only raises ContentVersion and sends no notification. A
        // notification after the rename therefore shows that the openServer call below put the
        // notifying version back.
        notified.clear();
        LogCapture log;
        // The connection is dropped at once: opening alone is expected to bring the server's
        // function up to date.
        openServer();
        rename(install->db(), QStringLiteral("Everyone"), QStringLiteral("All"));
        QVERIFY(notified.wait(generous));
        // Bringing the server up to date must not produce PostgreSQL NOTICE lines in the log.
        QVERIFY(log.lines().filter(QStringLiteral("NOTICE"), Qt::CaseInsensitive).isEmpty());
    }

    void aSaveOnTheServerReachesTheCopyAndTheCycleWithoutAPass()
    {
        useServer();
        addSlides({"Everyone", "Front only"});
        // The offline copy is made before the window opens, so the first slide comes from it.
        QVERIFY(OfflineCopy(server(), board(), QStringLiteral("front")).refresh());
        ScriptedPrompts prompts;
        BoardWindow window(board(), prompts, clock);
        QSignalSpy synced(window.sync(), &BoardSync::finished);
        start(window);
        QCOMPARE(window.cycle().shownSlideName(), "Everyone");
        // Waiting for the first pass to finish keeps the rename below from being folded into the
        // start-up pass.
        QTRY_VERIFY_WITH_TIMEOUT(!synced.isEmpty(), generous);
        QSignalSpy copied(&window.changes(), &ChangeWatch::contentChanged);

        rename(install->db(), QStringLiteral("Everyone"), QStringLiteral("Everyone today"));
        QTRY_COMPARE_WITH_TIMEOUT(window.cycle().shownSlideName(), "Everyone today", generous);
        // One rename must give exactly one contentChanged, and the new name must show without a
        // cycle tick.
        QCOMPARE(copied.size(), 1);
    }

    void aDroppedListenerIsLoggedOnceAndThePassStillBringsTheChange()
    {
        useServer();
        addSlides({"Everyone"});
        LogCapture log;
        BoardSync sync(server(), board(), QStringLiteral("front"), clock);
        QSignalSpy finished(&sync, &BoardSync::finished);
        sync.request();
        QVERIFY(finished.wait(generous));
        // Killing the sessions after the first pass leaves the sync holding a dead listening
        // connection.
        terminateServerConnections();

        // The writer is a fresh connection opened after the terminations, so its rename reaches
        // the server.
        auto writer = openServer();
        rename(*writer, QStringLiteral("Everyone"), QStringLiteral("Missed"));
        finished.clear();
        sync.request();
        QVERIFY(finished.wait(generous));
        // The requested pass must still succeed and bring the missed rename.
        QCOMPARE(finished.at(0).at(0).toBool(), true);
        const QStringList listening = log.linesOf("brevix.db").filter(QStringLiteral("Listening"));
        // Exactly two Listening lines are expected, the failure and the recovery, so a dead
        // listener is not logged again on every pass.
        QCOMPARE(listening.size(), 2);
        QVERIFY(listening.at(0).contains(QStringLiteral("failed")));
        QVERIFY(listening.at(1).contains(QStringLiteral("works again")));
        QVERIFY(log.linesOf("brevix.db").filter(QStringLiteral("offline copy")).isEmpty());

        // Listening again: the next save needs no pass.
        finished.clear();
        // No request is made here: only the notification on the restored listener can start this
        // pass.
        rename(*writer, QStringLiteral("Missed"), QStringLiteral("Heard"));
        QVERIFY(finished.wait(generous));
        QCOMPARE(finished.at(0).at(0).toBool(), true);
    }

    void aBurstOfSavesGivesOneCopy()
    {
        useServer();
        addSlides({"Everyone"});
        BoardSync sync(server(), board(), QStringLiteral("front"), clock);
        QSignalSpy finished(&sync, &BoardSync::finished);
        sync.request();
        QVERIFY(finished.wait(generous));
        finished.clear();
        // The five renames chain Everyone→1, 1→2, 2→3, 3→4, 4→5, each using the name left by the
        // one before.
        for (int save = 1; save <= 5; ++save)
            rename(install->db(),
                   save == 1 ? QStringLiteral("Everyone") : QString::number(save - 1),
                   QString::number(save));
        QVERIFY(finished.wait(generous));
        // A second second of quiet with no further finished signal shows that the burst was
        // handled in a single pass.
        QVERIFY(!finished.wait(1000));
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished.at(0).at(0).toBool(), true);
    }

    void theAdminProgramsAskForHeartbeatsReachesTheBoard()
    {
        useServer();
        addSlides({"Everyone"});
        BoardSync sync(server(), board(), QStringLiteral("front"), clock);
        QSignalSpy finished(&sync, &BoardSync::finished);
        QSignalSpy asked(&sync, &BoardSync::heartbeatAsked);
        sync.request();
        QVERIFY(finished.wait(generous));
        // A notification on the brevix_boards channel must raise heartbeatAsked.
        install->db().run(QStringLiteral("NOTIFY brevix_boards"));
        // It may come on the sync's thread before a wait for a new one would begin.
        QTRY_VERIFY_WITH_TIMEOUT(!asked.isEmpty(), generous);
        // Still only the first pass: a heartbeat request does not start a sync.
        QCOMPARE(finished.size(), 1);
    }

    void aFirstStartShowsOnlyWhatCameFromTheServer_data()
    {
        // Whether a local board file holding a slide named Sample exists before the first start.
        QTest::addColumn<bool>("sampleFile");
        QTest::newRow("no file yet") << false;
        QTest::newRow("the install folder's sample file") << true;
    }

    void aFirstStartShowsOnlyWhatCameFromTheServer()
    {
        QFETCH(bool, sampleFile);
        useServer();
        addSlides({"Everyone"});
        if (sampleFile) {
            // The sample slide lasts ten minutes, so any moment it is shown would be recorded
            // below.
            auto sample = BoardDatabase::create(board().databaseFile());
            sample->run(QStringLiteral("INSERT INTO BoardSlides (SlideName, SlideSpeed, "
                                       "SlideType) VALUES ('Sample', '600', 'Single')"));
        }
        LogCapture log;
        ScriptedPrompts prompts;
        BoardWindow window(board(), prompts, clock);
        QStringList shown;
        // Every surface change is recorded, so even a brief showing of Sample is caught, not just
        // the final state.
        connect(&window.cycle(), &SlideCycle::surfaceChanged, this,
                [&] { shown << window.cycle().shownSlideName(); });
        window.resize(320, 180);
        QVERIFY(window.load());
        QTRY_COMPARE_WITH_TIMEOUT(window.cycle().shownSlideName(), "Everyone", generous);
        QVERIFY(!shown.contains(QStringLiteral("Sample")));
        QVERIFY(log.lines().filter(QStringLiteral("Could not find file")).isEmpty());
        // Instead of an error about a missing file, the window is expected to log that it is
        // waiting for the first copy.
        QVERIFY(!log.lines().filter(QStringLiteral("waiting for the first copy")).isEmpty());
    }

    void aFirstStartWhileTheServerIsDownCopiesOnceItIsBack()
    {
        useServer();
        addSlides({"Everyone"});
        // Refusing new connections does not end existing sessions in PostgreSQL, so the lambda is
        // paired with terminateServerConnections.
        const auto reachable = [&](bool yes) {
            TestServerDatabase::administer(QStringLiteral("ALTER DATABASE %1 ALLOW_CONNECTIONS %2")
                                               .arg(server().name, yes ? "true" : "false"));
        };
        reachable(false);
        terminateServerConnections();
        ScriptedPrompts prompts;
        BoardWindow window(board(), prompts, clock);
        QSignalSpy finished(window.sync(), &BoardSync::finished);
        window.resize(320, 180);
        QVERIFY(window.load());
        // The first pass finishes while the server refuses connections, and nothing may be shown
        // in the meantime.
        QVERIFY(finished.wait(generous));
        QVERIFY(window.cycle().shownSlideName().isEmpty());
        reachable(true);
        // The timeout adds BoardWindow::copyWaitMs to the usual limit, since the slide may only
        // appear after that wait.
        QTRY_COMPARE_WITH_TIMEOUT(window.cycle().shownSlideName(), "Everyone",
                                  BoardWindow::copyWaitMs + generous);
    }

    void aWriteToTheSinglePcFileReachesTheCycle_data()
    {
        // Each row gives SQL to run or a slide to add, the name expected at once, and the name
        // expected after one more tick, starting with Bravo shown among Alpha, Bravo and Charlie.
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("added");
        QTest::addColumn<QString>("atOnce");
        QTest::addColumn<QString>("afterTick");
        QTest::newRow("shown slide changed")
            << "UPDATE BoardSlides SET SlideName = 'Bravo one' WHERE SlideName = 'Bravo'"
            << ""
            << "Bravo one"
            << "Charlie";
        // With Bravo gone, Charlie shows at once and the next tick wraps round to Alpha.
        QTest::newRow("shown slide gone") << "DELETE FROM BoardSlides WHERE SlideName = 'Bravo'"
                                          << ""
                                          << "Charlie"
                                          << "Alpha";
        // The added slide is expected right after Bravo, ahead of Charlie, so one tick reaches it.
        QTest::newRow("a slide added after it") << ""
                                                << "Bravo two"
                                                << "Bravo"
                                                << "Bravo two";
        // Removing an earlier slide leaves Bravo on screen and the next tick still goes to
        // Charlie.
        QTest::newRow("the slide before it gone")
            << "DELETE FROM BoardSlides WHERE SlideName = 'Alpha'"
            << ""
            << "Bravo"
            << "Charlie";
    }

    void aWriteToTheSinglePcFileReachesTheCycle()
    {
        QFETCH(QString, sql);
        QFETCH(QString, added);
        QFETCH(QString, atOnce);
        QFETCH(QString, afterTick);
        // A TestInstall made without an engine is the single-PC case, where the board watches its
        // database file.
        install = std::make_unique<TestInstall>();
        addSlides({"Alpha", "Bravo", "Charlie"});
        ScriptedPrompts prompts;
        BoardWindow window(install->folder(), prompts, clock);
        start(window);
        // One tick moves the cycle from Alpha to Bravo, so the shown slide has a slide on each
        // side for the rows to change.
        window.cycle().timer2Tick();
        QTRY_COMPARE_WITH_TIMEOUT(window.cycle().shownSlideName(), "Bravo", generous);
        QTRY_VERIFY_WITH_TIMEOUT(!window.cycle().isPreparing(), generous);
        QSignalSpy changed(&window.changes(), &ChangeWatch::contentChanged);
        QSignalSpy asked(&window.changes(), &ChangeWatch::heartbeatAsked);

        if (!sql.isEmpty())
            install->db().run(sql);
        if (!added.isEmpty())
            install->addSlide(added, {{"SlideSpeed", "600"}});
        QTRY_VERIFY_WITH_TIMEOUT(!changed.isEmpty(), generous);
        // A change to the file is also expected to raise heartbeatAsked, alongside contentChanged.
        QVERIFY(!asked.isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(window.cycle().shownSlideName(), atOnce, generous);
        QTRY_VERIFY_WITH_TIMEOUT(!window.cycle().isPreparing(), generous);
        window.cycle().timer2Tick();
        QTRY_COMPARE_WITH_TIMEOUT(window.cycle().shownSlideName(), afterTick, generous);
    }

    void aDatabaseFileReplacedOrMadeLaterIsWatched()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("BrevixDB.mdb"));
        ChangeWatch watch;
        // The file does not exist yet, so the watch must also notice a file made later.
        watch.watchFile(file);
        QSignalSpy changed(&watch, &ChangeWatch::contentChanged);
        const auto write = [](const QString& path, const QByteArray& bytes) {
            QFile out(path);
            QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Append));
            out.write(bytes);
        };
        // A write to another file in the same folder must not signal.
        write(dir.filePath(QStringLiteral("board.log")), "a log line");
        QVERIFY(!changed.wait(1000));
        write(file, "made");
        QVERIFY(changed.wait(generous));
        // What SQLite run as root does at every open: a new owner, the same contents. Taken
        // for a write, each reading would set off the next.
        changed.clear();
        // Changing the owner to the same user and then the permissions alters metadata only, and
        // must not count as a content change.
        QCOMPARE(::chown(QFile::encodeName(file).constData(), ::getuid(), ::getgid()), 0);
        QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner));
        QVERIFY(!changed.wait(1000));
        // Removing the file and renaming a new one into its place replaces it under the watched
        // name.
        QVERIFY(QFile::remove(file));
        write(file + QStringLiteral(".new"), "whole");
        QVERIFY(QFile::rename(file + QStringLiteral(".new"), file));
        changed.clear();
        QVERIFY(changed.wait(generous));
        changed.clear();
        // A later write in place must still signal, so the watch has followed the replacing file.
        write(file, "written in place");
        QVERIFY(changed.wait(generous));

        // Renamed over while another connection holds the old file open: the old one stays on
        // disk, and the watch must move to the new one.
        QFile held(file);
        // The open handle keeps the old file alive, so the watch cannot simply notice it
        // vanishing.
        QVERIFY(held.open(QIODevice::ReadOnly));
        write(file + QStringLiteral(".next"), "next");
        // The POSIX rename swaps the name over to the new file in one step while the old file
        // stays open.
        QCOMPARE(std::rename(QFile::encodeName(file + QStringLiteral(".next")).constData(),
                             QFile::encodeName(file).constData()),
                 0);
        QVERIFY(changed.wait(generous));
        changed.clear();
        write(file, "written in the new one");
        // A write to the new file must signal, which shows the watch moved to it.
        QVERIFY(changed.wait(generous));
    }
};

// Full application main: the tests create BoardWindow widgets.
QTEST_MAIN(TestChanges)
#include "tst_changes.moc"
