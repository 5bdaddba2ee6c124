/*
 * Tests a board's offline copy: a local database file that OfflineCopy refreshes from a PostgreSQL
 * server and that the board reads while the server is away. Each test starts a new server-backed
 * install with three slides aimed at different boards, and a fixed clock so the day's slides stay
 * the same. setServerReachable takes the server away by refusing new connections and cutting
 * existing ones, and brings it back by allowing connections again. The tests check which slides
 * and settings are copied, that an unchanged server costs one query, and that pictures are copied,
 * replaced and removed. They also check that damaged or locked copies are handled, that the sync
 * logs outages once, and that heartbeats reach the board's row.
 */
#include "BoardDatabase.h"
#include "BoardHeartbeats.h"
#include "BoardQueries.h"
#include "BoardSchema.h"
#include "BoardSync.h"
#include "BoardWindow.h"
#include "BrevixConfig.h"
#include "Clock.h"
#include "HeartbeatWriter.h"
#include "LogCapture.h"
#include "OfflineCopy.h"
#include "ScriptedPrompts.h"
#include "ServerPictures.h"
#include "SlideCycle.h"
#include "SlideSurface.h"
#include "TestInstall.h"

#include <QFile>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

// A board on a server keeps its own copy of its slides, settings and pictures, and goes on with
// it while the server is away.
class TestOfflineCopy : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestInstall> install;
    // Read from the install's configuration in init and passed to every OfflineCopy and BoardSync.
    ServerAddress server;
    // Fixed in init so openDaySlides picks the same day every run.
    Clock clock;

    // The board's install: its Brevix.conf names the server, its BrevixDB.mdb is the copy.
    InstallFolder board() const
    {
        // Rebuilt on each call from the configuration on disk, so a board name appended to it
        // later is seen.
        return InstallFolder(install->path(), BrevixConfig::readFrom(install->path()));
    }

    QStringList localSlideNames(const QString& boardName)
    {
        // Opened separately from any OfflineCopy, so it reads exactly what is on disk.
        auto local =
            BoardDatabase::openFile(board().databaseFile(), BoardSchema::databasePassword());
        QStringList names;
        for (auto slides = BoardQueries::openDaySlides(*local, clock.now(), boardName);
             !slides->isEof(); slides->moveNext())
            names << slides->text(QStringLiteral("SlideName"));
        return names;
    }

    void setServerReachable(bool reachable)
    {
        // Refusing new connections alone leaves open sessions working; they are cut below when the
        // server goes away.
        TestServerDatabase::administer(QStringLiteral("ALTER DATABASE %1 ALLOW_CONNECTIONS %2")
                                           .arg(server.name, reachable ? "true" : "false"));
        // Coming back needs only new connections to be allowed again.
        if (reachable)
            return;
        // The install's own connection is closed first rather than left to be cut from under it.
        install->closeDb();
        TestServerDatabase::administer(QStringLiteral("SELECT pg_terminate_backend(pid) FROM "
                                                      "pg_stat_activity WHERE datname = '%1'")
                                           .arg(server.name));
    }

    std::unique_ptr<BoardDatabase> openServer()
    {
        return BoardDatabase::openServer(server, BoardSchema::databasePassword());
    }

    // A missing or unreadable file gives an empty array, so it compares equal to an empty
    // expectation.
    static QByteArray fileBytes(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Garbage or a cut-off file: either way SQLite cannot read it.
    static void damage(const QString& file, const QByteArray& how)
    {
        QFile copy(file);
        if (how == "garbage") {
            QVERIFY(copy.open(QIODevice::WriteOnly | QIODevice::Truncate));
            // Overwrites the whole file with filler bytes, so not even a database header is left.
            copy.write(QByteArray(8192, '\x5a'));
        } else {
            // "emptied" cuts the file to zero bytes; any other value cuts it to half its size.
            QVERIFY(copy.resize(how == "emptied" ? 0 : copy.size() / 2));
        }
    }

private slots:
    void init()
    {
        // Every test here needs the server; without it each one is skipped with the reason given.
        if (!TestServerDatabase::isAvailable())
            QSKIP(TestServerDatabase::unavailableReason());
        install = std::make_unique<TestInstall>(QStringLiteral("postgresql"));
        server = BrevixConfig::readFrom(install->path()).server();
        clock.setFixed(QDateTime(QDate(2026, 3, 4), QTime(12, 0)));
        install->addSlide(QStringLiteral("Everyone"));
        install->addSlide(QStringLiteral("Front only"), {{"SlideBoards", "front"}});
        // The board list has spaces and other letter case; the expectations show that "side" still
        // picks this slide and "FRONT" picks Front only.
        install->addSlide(QStringLiteral("Back and side"), {{"SlideBoards", " Back ,Side"}});
    }

    void cleanup() { install.reset(); }

    void eachBoardCopiesItsOwnSlidesAndTheSettings_data()
    {
        QTest::addColumn<QString>("boardName");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("front") << "FRONT" << QStringList{"Everyone", "Front only"};
        QTest::newRow("side") << "side" << QStringList{"Back and side", "Everyone"};
        // A board named on no slide gets only the slide with no board list.
        QTest::newRow("unnamed elsewhere") << "Till" << QStringList{"Everyone"};
    }

    void eachBoardCopiesItsOwnSlidesAndTheSettings()
    {
        QFETCH(QString, boardName);
        QFETCH(QStringList, expected);
        OfflineCopy copy(server, board(), boardName);
        QVERIFY(copy.refresh());
        QCOMPARE(localSlideNames(boardName), expected);
        // The copy must have no group or other permission bits set.
        QCOMPARE(QFile::permissions(board().databaseFile()) & 0x0077, QFileDevice::Permissions());
        auto local =
            BoardDatabase::openFile(board().databaseFile(), BoardSchema::databasePassword());
        // Settings come along with the slides: the server's ZipCode is read from the copy.
        QCOMPARE(BoardQueries::readProperty(*local, QStringLiteral("ZipCode")), "14588");
    }

    void anUnchangedServerCostsOneQueryAndAnyWriteCopiesAgain()
    {
        OfflineCopy copy(server, board(), QStringLiteral("front"));
        QVERIFY(copy.refresh());
        // Statements are counted on the copy's own server connection.
        const quint64 before = copy.server().statementsRun();
        // Nothing changed, so refresh returns false after running exactly one statement.
        QVERIFY(!copy.refresh());
        QCOMPARE(copy.server().statementsRun() - before, 1u);

        // Any write on the server, here one setting, makes the next refresh copy again.
        BoardQueries::writeProperty(install->db(), QStringLiteral("ZipCode"),
                                    QStringLiteral("10001"));
        QVERIFY(copy.refresh());
        auto local =
            BoardDatabase::openFile(board().databaseFile(), BoardSchema::databasePassword());
        QCOMPARE(BoardQueries::readProperty(*local, QStringLiteral("ZipCode")), "10001");
    }

    void theBoardShowsItsCopyWhileTheServerIsAwayAndCatchesUpAfter()
    {
        OfflineCopy copy(server, board(), QStringLiteral("front"));
        QVERIFY(copy.refresh());
        // Renamed on the server after the copy was made, so only a later refresh can bring it
        // over.
        install->db().run(QStringLiteral("UPDATE BoardSlides SET SlideName = 'Renamed' WHERE "
                                         "SlideName = 'Front only'"));
        setServerReachable(false);
        // With the server away, refresh throws DbError rather than returning false.
        QVERIFY_THROWS_EXCEPTION(DbError, copy.refresh());

        SlideSurface surface;
        surface.resize(QSize(320, 180));
        SlideCycle cycle(board(), surface, clock);
        cycle.readOfflineCopyOf(QStringLiteral("front"));
        cycle.openConnection();
        cycle.openDaySlides();
        cycle.fncLoadBoard();
        QTRY_VERIFY(!cycle.isPreparing());
        // The cycle shows the first slide from the copy made before the server went away.
        QCOMPARE(cycle.shownSlideName(), "Everyone");

        setServerReachable(true);
        QVERIFY(copy.refresh());
        // Once the server answers again the rename arrives in the copy.
        QCOMPARE(localSlideNames(QStringLiteral("front")), QStringList({"Everyone", "Renamed"}));
    }

    void aBoardStartedWhileTheServerIsDownShowsItsOwnSlidesFromItsCopy()
    {
        QFile config(install->path() + QStringLiteral("/Brevix.conf"));
        QVERIFY(config.open(QIODevice::Append));
        // Names the board in its configuration, so the window runs as the "front" board.
        config.write("[Board]\nName=front\n");
        config.close();
        QVERIFY(OfflineCopy(server, board(), QStringLiteral("front")).refresh());
        setServerReachable(false);

        LogCapture log;
        ScriptedPrompts prompts;
        BoardWindow window(board(), prompts, clock);
        QVERIFY(window.sync());
        QSignalSpy synced(window.sync(), &BoardSync::finished);
        QVERIFY(window.load());
        // Both front slides are shown from the copy while the server is down.
        QTRY_COMPARE(window.cycle().shownSlideName(), "Everyone");
        QTRY_VERIFY(!window.cycle().isPreparing());
        window.cycle().timer2Tick();
        QTRY_COMPARE(window.cycle().shownSlideName(), "Front only");
        QTRY_VERIFY(!window.cycle().isPreparing());
        // The pass ends: the list is read again and the copy asked to refresh.
        window.cycle().timer2Tick();
        QTRY_COMPARE(window.cycle().shownSlideName(), "Everyone");
        // At least two sync passes have finished: the one at start and the one at the end of the
        // slide pass.
        QTRY_VERIFY(synced.size() >= 2);
        // Repeated failed passes still write a single "failed" line.
        QCOMPARE(log.linesOf("brevix.db").filter(QStringLiteral("failed")).size(), 1);
        setServerReachable(true);
    }

    void picturesAreCopiedWhenNewOrChangedAndRemovedWhenGone()
    {
        OfflineCopy copy(server, board(), QStringLiteral("front"));
        // The board's background file for this picture name.
        const QString blue = board().backgroundFile(QStringLiteral("Blue.jpg"));
        ServerPictures::store(install->db(), QStringLiteral("Blue.jpg"), "first");
        QVERIFY(copy.refresh());
        QCOMPARE(fileBytes(blue), "first");

        // Changed content on the server replaces the local file's content.
        ServerPictures::store(install->db(), QStringLiteral("Blue.jpg"), "second");
        QVERIFY(copy.refresh());
        QCOMPARE(fileBytes(blue), "second");

        // Removed on the server, so the next refresh removes the local file.
        install->db().run(QStringLiteral("DELETE FROM BackgroundPictures"));
        QVERIFY(copy.refresh());
        QVERIFY(!QFile::exists(blue));
        // Only what came from the server goes with it.
        QVERIFY(QFile::exists(board().backgroundFile(QStringLiteral("Red.jpg"))));
    }

    // A link named like a server's picture would take the write, or the removal, onto whatever
    // it points at.
    void aLinkInTheBackgroundsFolderIsLeftAsItIs_data()
    {
        QTest::addColumn<bool>("targetExists");
        QTest::newRow("a link to a file") << true;
        QTest::newRow("a dangling link") << false;
    }

    void aLinkInTheBackgroundsFolderIsLeftAsItIs()
    {
        QFETCH(bool, targetExists);
        const QString target = install->path() + QStringLiteral("/elsewhere.txt");
        if (targetExists) {
            QFile file(target);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("mine");
        }
        const QString link = board().backgroundFile(QStringLiteral("Linked.jpg"));
        // A link takes a picture's name in the backgrounds folder before the server's picture is
        // first copied.
        QVERIFY(QFile::link(target, link));
        ServerPictures::store(install->db(), QStringLiteral("Linked.jpg"), "from the server");
        LogCapture log;
        OfflineCopy copy(server, board(), QStringLiteral("front"));
        QVERIFY(copy.refresh());
        ServerPictures::store(install->db(), QStringLiteral("Linked.jpg"), "changed");
        QVERIFY(copy.refresh());
        install->db().run(QStringLiteral("DELETE FROM BackgroundPictures"));
        QVERIFY(copy.refresh());

        // After a copy, a change and a removal, the link still points where it did, the target
        // keeps its own content, and a dangling link stays dangling.
        QCOMPARE(QFileInfo(link).symLinkTarget(), target);
        QCOMPARE(QFileInfo::exists(target), targetExists);
        QCOMPARE(fileBytes(target), targetExists ? QByteArray("mine") : QByteArray());
        // Refusing to touch the link is logged with the words "symbolic link".
        QVERIFY(!log.linesOf("brevix.db").filter(QStringLiteral("symbolic link")).isEmpty());
    }

    void aPictureNameThatLeavesTheFolderIsNotCopied()
    {
        // The name carries a parent-folder step.
        ServerPictures::store(install->db(), QStringLiteral("../Escaped.jpg"), "x");
        LogCapture log;
        OfflineCopy copy(server, board(), QStringLiteral("front"));
        // The refresh still succeeds; the one picture is left out and one log line says it has no
        // plain file name.
        QVERIFY(copy.refresh());
        QVERIFY(!QFile::exists(install->path() + QStringLiteral("/Escaped.jpg")));
        QCOMPARE(log.linesOf("brevix.db").filter(QStringLiteral("no plain file name")).size(), 1);
    }

    void aPictureOverTheLimitIsSkippedAndTheOthersCopied_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("copied");
        // The boundary: exactly maximumBytes is copied, one byte more is skipped.
        QTest::newRow("at the limit") << ServerPictures::maximumBytes << true;
        QTest::newRow("a byte over") << ServerPictures::maximumBytes + 1 << false;
    }

    void aPictureOverTheLimitIsSkippedAndTheOthersCopied()
    {
        QFETCH(qint64, size);
        QFETCH(bool, copied);
        ServerPictures::store(install->db(), QStringLiteral("Before.jpg"), "before");
        // Made on the server: the test sends no 32 MB.
        install->db().run(
            QStringLiteral("INSERT INTO BackgroundPictures (Name, Content, ModifiedAt) VALUES "
                           "(?, convert_to(repeat('x', CAST(? AS INTEGER)), 'UTF8'), "
                           "CURRENT_TIMESTAMP)"),
            {QStringLiteral("Large.jpg"), size});
        ServerPictures::store(install->db(), QStringLiteral("Zed.jpg"), "after");
        LogCapture log;

        // The picture over the limit does not stop the refresh; the pictures stored before and
        // after it are still copied.
        QVERIFY(OfflineCopy(server, board(), QStringLiteral("front")).refresh());

        QCOMPARE(fileBytes(board().backgroundFile(QStringLiteral("Before.jpg"))), "before");
        QCOMPARE(fileBytes(board().backgroundFile(QStringLiteral("Zed.jpg"))), "after");
        const QString large = board().backgroundFile(QStringLiteral("Large.jpg"));
        // A skipped picture leaves no file, and QFileInfo gives size 0 for a file that does not
        // exist.
        QCOMPARE(QFileInfo(large).size(), copied ? size : 0);
        const QStringList skipped = log.linesOf("brevix.db").filter(QStringLiteral("Large.jpg"));
        if (copied) {
            QVERIFY(skipped.isEmpty());
            return;
        }
        QCOMPARE(skipped.size(), 1);
        // The log line names the picture's size and the limit.
        QVERIFY(skipped.at(0).contains(QString::number(size)));
        QVERIFY(skipped.at(0).contains(QStringLiteral("32 MB")));
    }

    void aCopyThatCannotBeReadIsSetAsideAndMadeAgain_data()
    {
        QTest::addColumn<QByteArray>("how");
        QTest::addColumn<bool>("restarted");
        for (const char* how : {"garbage", "truncated", "emptied"}) {
            // Each kind of damage is tried with a new OfflineCopy, as after a restart, and with
            // the one that made the copy, six rows in all.
            QTest::addRow("%s, then a restart", how) << QByteArray(how) << true;
            QTest::addRow("%s while running", how) << QByteArray(how) << false;
        }
    }

    void aCopyThatCannotBeReadIsSetAsideAndMadeAgain()
    {
        QFETCH(QByteArray, how);
        QFETCH(bool, restarted);
        auto copy = std::make_unique<OfflineCopy>(server, board(), QStringLiteral("front"));
        QVERIFY(copy->refresh());
        const QString file = board().databaseFile();
        damage(file, how);
        // Kept to compare with the file set aside.
        const QByteArray damaged = fileBytes(file);
        if (restarted)
            copy = std::make_unique<OfflineCopy>(server, board(), QStringLiteral("front"));
        LogCapture log;

        // The unreadable copy is set aside and made again from the server, so refresh reports a
        // change.
        QVERIFY(copy->refresh());

        QCOMPARE(localSlideNames(QStringLiteral("front")), QStringList({"Everyone", "Front only"}));
        // The set-aside file keeps the damaged bytes exactly, next to the copy with ".damaged"
        // added to its name.
        QCOMPARE(fileBytes(file + QStringLiteral(".damaged")), damaged);
        const QStringList lines = log.linesOf("brevix.db").filter(QStringLiteral("set aside"));
        // One log line names the file set aside.
        QCOMPARE(lines.size(), 1);
        QVERIFY(lines.at(0).contains(file));
        // The remade copy is current, so the next refresh finds nothing to copy.
        QVERIFY(!copy->refresh());
    }

    void aDamagedCopyStaysAsItIsWhileTheServerIsAway()
    {
        QVERIFY(OfflineCopy(server, board(), QStringLiteral("front")).refresh());
        damage(board().databaseFile(), "garbage");
        setServerReachable(false);
        OfflineCopy copy(server, board(), QStringLiteral("front"));
        // Without the server there is nothing to remake the copy from, so refresh throws and the
        // damaged file is left where it is.
        QVERIFY_THROWS_EXCEPTION(DbError, copy.refresh());
        QVERIFY(!QFile::exists(board().databaseFile() + QStringLiteral(".damaged")));
        setServerReachable(true);
        QVERIFY(copy.refresh());
        // Once the server answers, the damaged copy is set aside and made again.
        QVERIFY(QFile::exists(board().databaseFile() + QStringLiteral(".damaged")));
    }

    void aCopyHeldByAnotherProgramIsNotSetAside()
    {
        QVERIFY(OfflineCopy(server, board(), QStringLiteral("front")).refresh());
        auto holder =
            BoardDatabase::openFile(board().databaseFile(), BoardSchema::databasePassword());
        // In rollback mode an exclusive transaction keeps every reader out.
        holder->run(QStringLiteral("PRAGMA journal_mode=DELETE"));
        holder->run(QStringLiteral("BEGIN EXCLUSIVE"));
        OfflineCopy copy(server, board(), QStringLiteral("front"));
        // A copy locked by another program cannot be read either, but it must not be taken for
        // damage.
        QVERIFY_THROWS_EXCEPTION(DbError, copy.refresh());
        holder->run(QStringLiteral("COMMIT"));
        QVERIFY(!QFile::exists(board().databaseFile() + QStringLiteral(".damaged")));
        // After the holder commits, the copy is intact and still current, so nothing is copied.
        QVERIFY(!copy.refresh());
    }

    // The board shows its default picture meanwhile, and its slides once the server is back,
    // without a restart.
    void aBoardStartedOnADamagedCopyShowsItsSlidesOnceTheServerAnswers()
    {
        QFile config(install->path() + QStringLiteral("/Brevix.conf"));
        QVERIFY(config.open(QIODevice::Append));
        config.write("[Board]\nName=front\n");
        config.close();
        QVERIFY(OfflineCopy(server, board(), QStringLiteral("front")).refresh());
        damage(board().databaseFile(), "garbage");
        setServerReachable(false);

        ScriptedPrompts prompts;
        BoardWindow window(board(), prompts, clock);
        QSignalSpy synced(window.sync(), &BoardSync::finished);
        QVERIFY(window.load());
        // The first sync pass has finished and failed, and the board has settled on its default
        // picture, which has no slide name.
        QTRY_VERIFY(synced.size() >= 1);
        QTRY_VERIFY(!window.cycle().isPreparing());
        QCOMPARE(window.cycle().shownSlideName(), QString());

        setServerReachable(true);
        // The default picture's retry asks the server again, and the next one finds the copy.
        window.cycle().timer2Tick();
        QTRY_VERIFY(synced.size() >= 2);
        QTRY_VERIFY(!window.cycle().isPreparing());
        window.cycle().timer2Tick();
        QTRY_COMPARE(window.cycle().shownSlideName(), "Everyone");
    }

    void theSyncLogsTheServerGoneOnceAndBackOnce()
    {
        QVERIFY(OfflineCopy(server, board(), QStringLiteral("front")).refresh());
        LogCapture log;
        // A sync of its own, outside any window, so its passes are counted exactly.
        BoardSync sync(server, board(), QStringLiteral("front"), clock);
        QSignalSpy finished(&sync, &BoardSync::finished);
        setServerReachable(false);
        // Three failing passes in a row must still log the outage only once.
        for (int pass = 1; pass <= 3; ++pass) {
            sync.request();
            QVERIFY(finished.wait(10000));
        }
        setServerReachable(true);
        sync.request();
        QVERIFY(finished.wait(10000));
        // Exactly two lines mention the offline copy: one when it failed and one when it works
        // again.
        const QStringList lines = log.linesOf("brevix.db").filter(QStringLiteral("offline copy"));
        QCOMPARE(lines.size(), 2);
        QVERIFY(lines.at(0).contains(QStringLiteral("failed")));
        QVERIFY(lines.at(1).contains(QStringLiteral("works again")));
    }

    // On a server the heartbeat goes through the sync's thread and connection, over the
    // board's one row.
    void theHeartbeatIsWrittenThroughTheSyncOverItsRow()
    {
        BoardSync sync(server, board(), QStringLiteral("Front"), clock);
        const QDateTime start = clock.now();
        BoardHeartbeat next;
        next.name = QStringLiteral("Front");
        next.programVersion = QStringLiteral(BREVIX_VERSION);
        // The writer takes each heartbeat from next, runs on the sync's work thread and writes
        // through the sync's server connection.
        HeartbeatWriter writer([&] { return next; }, sync.workThread(),
                               [&sync]() -> BoardDatabase& { return sync.server(); }, clock);
        QSignalSpy written(&writer, &HeartbeatWriter::written);
        // Sets the time and slide, writes one beat, and requires the written signal to report
        // success.
        const auto beatAt = [&](int seconds, const QString& slide) {
            next.lastSeen = start.addSecs(seconds);
            next.shownSlide = slide;
            writer.beat();
            QVERIFY(written.wait(10000));
            QVERIFY(written.last().first().toBool());
        };
        // Reads through a separate connection; anything but exactly one row gives a default
        // heartbeat, so a second row would fail the comparisons below.
        const auto lastHeartbeat = [&] {
            auto db = openServer();
            const QList<BoardHeartbeat> boards = BoardHeartbeats::all(*db);
            return boards.size() == 1 ? boards.first() : BoardHeartbeat();
        };
        beatAt(0, QStringLiteral("Everyone"));
        QCOMPARE(lastHeartbeat().name, "Front");
        QCOMPARE(lastHeartbeat().lastSeen, start);
        QCOMPARE(lastHeartbeat().shownSlide, "Everyone");
        QCOMPARE(lastHeartbeat().programVersion, BREVIX_VERSION);
        // The second beat updates the same single row instead of adding one.
        beatAt(60, QStringLiteral("Front only"));
        QCOMPARE(lastHeartbeat().lastSeen, start.addSecs(60));
        QCOMPARE(lastHeartbeat().shownSlide, "Front only");
    }
};

QTEST_MAIN(TestOfflineCopy)
#include "tst_offlinecopy.moc"
