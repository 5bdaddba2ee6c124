/*
 * Tests the board program's start-up through BoardStartup::start and the BoardWindow it returns.
 * Each test builds a TestInstall folder, a ScriptedPrompts that records message boxes instead of
 * showing them, a SingleInstance lock in a shared folder and an exit code. It then checks whether
 * a window came back, the exit code, the recorded boxes and the log lines LogCapture gathered. The
 * later tests drive the slide cycle by calling timer2Tick and wait with QTRY_ on shownSlideName
 * and isPreparing, since the shown slide changes only as events are processed. The pure helpers
 * for who can answer a box and which screen to use are checked table-driven.
 */
#include "BoardQueries.h"
#include "BoardStartup.h"
#include "BoardWindow.h"
#include "Clock.h"
#include "LogCapture.h"
#include "ScreenPlacement.h"
#include "ScriptedPrompts.h"
#include "SingleInstance.h"
#include "TestInstall.h"

#include <QDir>
#include <QFile>
#include <QtTest>

class TestBoardStartup : public QObject
{
    Q_OBJECT

    Clock clock;
    // Shared folder for the lock file; every test makes its own SingleInstance on board.lock, and
    // aSecondBoardEndsSilently relies on two of them meeting on that path.
    QTemporaryDir lockDir;

    // Passes the fixture's clock to BoardStartup::start; someoneCanAnswer defaults to true as for
    // a person at a terminal, and a null result means start gave up, with the reason left in
    // exitCode and prompts.
    std::unique_ptr<BoardWindow> startBoard(TestInstall& install, ScriptedPrompts& prompts,
                                            int& exitCode, SingleInstance& instance,
                                            bool someoneCanAnswer = true)
    {
        return BoardStartup::start(install.folder(), prompts, clock, instance, exitCode,
                                   someoneCanAnswer);
    }

private slots:
    void whoCanAnswerABox_data()
    {
        QTest::addColumn<QByteArray>("invocationId");
        QTest::addColumn<bool>("stdinIsTerminal");
        QTest::addColumn<bool>("canAnswer");
        // Only the last row can answer: a non-empty invocation id or a standard input that is not
        // a terminal each rules a person out.
        QTest::newRow("started by the user unit") << QByteArray("5f0c1e") << true << false;
        QTest::newRow("no terminal on standard input") << QByteArray() << false << false;
        QTest::newRow("a unit without a terminal") << QByteArray("5f0c1e") << false << false;
        QTest::newRow("a person at a terminal") << QByteArray() << true << true;
    }

    void whoCanAnswerABox()
    {
        QFETCH(QByteArray, invocationId);
        QFETCH(bool, stdinIsTerminal);
        QFETCH(bool, canAnswer);
        QCOMPARE(BoardStartup::someoneCanAnswer(invocationId, stdinIsTerminal), canAnswer);
    }

    // The box may stand over a black screen where nobody reads it: the log says it too.
    void anIncompleteInstallEndsWithItsMessage_data()
    {
        QTest::addColumn<QString>("missing");
        QTest::addColumn<QString>("title");
        QTest::newRow("no fallback picture") << "DefaultBoard.jpg"
                                             << "Missing File DefaultBoard.jpg";
        QTest::newRow("no database") << "BrevixDB.mdb"
                                     << "Missing Database File BrevixDB.mdb";
        QTest::newRow("no backgrounds folder") << "backgrounds"
                                               << "Missing Folder Backgrounds";
    }

    // The start must fail with exit 1 and exactly one critical box, and the board log category
    // must hold a single line that repeats the box's title and text joined by a colon.
    void anIncompleteInstallEndsWithItsMessage()
    {
        QFETCH(QString, missing);
        QFETCH(QString, title);
        TestInstall install;
        // The database is closed first so the file can be removed while nothing holds it open.
        install.closeDb();
        const QString path = install.path() + "/" + missing;
        // A folder is removed recursively and a file with QFile::remove; either must succeed, or
        // the row would not test a missing item.
        QVERIFY(QFileInfo(path).isDir() ? QDir(path).removeRecursively() : QFile::remove(path));
        ScriptedPrompts prompts;
        SingleInstance instance(lockDir.filePath("board.lock"));
        int exitCode = 0;
        LogCapture log;
        QVERIFY(!startBoard(install, prompts, exitCode, instance));
        QCOMPARE(exitCode, 1);
        QCOMPARE(prompts.messages.size(), 1);
        QCOMPARE(prompts.messages[0].title, title);
        QCOMPARE(prompts.messages[0].icon, Prompts::Icon::Critical);
        QCOMPARE(log.linesOf("brevix.board"), QStringList(title + ": " + prompts.messages[0].text));
    }

    // Under the user unit nobody closes a box, and the unit would start the same box again:
    // the board says it on its own screen and takes the file up once it is back.
    void aMissingDatabaseWithNobodyToAnswerWaitsOnTheBoard()
    {
        TestInstall install;
        install.addSlide("A");
        install.closeDb();
        const QString database = install.folder().databaseFile();
        // The file is renamed aside rather than deleted so it can be put back later to check the
        // retry.
        QVERIFY(QFile::rename(database, database + ".kept"));
        ScriptedPrompts prompts;
        SingleInstance instance(lockDir.filePath("board.lock"));
        int exitCode = -1;
        LogCapture log;

        // false for someoneCanAnswer takes the unattended path: a window comes back with exit 0
        // and no box, while the problem still reaches the log.
        const auto window = startBoard(install, prompts, exitCode, instance, false);

        QVERIFY(window);
        QCOMPARE(exitCode, 0);
        QVERIFY(prompts.messages.isEmpty());
        QVERIFY(
            log.linesOf("brevix.board")
                .contains(missingDatabaseProblem().title + ": " + missingDatabaseProblem().text));
        SlideCycle& cycle = window->cycle();
        QTRY_COMPARE(cycle.shownOutcome(), DrawnSlide::Outcome::NothingToShow);
        const SlideSurface& surface = window->picture1();
        QStringList shown;
        // Every printed line must lie within the surface's scale, so the message is not clipped on
        // the screen.
        for (const PrintedText& line : surface.printed()) {
            shown << line.text;
            QVERIFY2(line.x >= 0 && line.x + line.width <= surface.scaleWidth(),
                     qPrintable(line.text));
            QVERIFY2(line.y >= 0 && line.y + line.height <= surface.scaleHeight(),
                     qPrintable(line.text));
        }
        QCOMPARE(shown.value(0), missingDatabaseProblem().title);
        const QString said = shown.join(' ');
        QVERIFY2(said.contains("BrevixDB.mdb is missing from the folder"), qPrintable(said));
        QVERIFY2(said.contains("again every 10 seconds"), qPrintable(said));
        QVERIFY2(!said.contains("will now close"), qPrintable(said));
        // The retry timer must be running at no more than 10000 ms, as the text on the screen
        // promises.
        QVERIFY(cycle.timer2().isActive());
        QVERIFY(cycle.timer2().interval() <= 10000);

        QVERIFY(QFile::rename(database + ".kept", database));
        // Calling timer2Tick directly stands for the timer firing, so the test doesn't wait out
        // the interval.
        cycle.timer2Tick(); // the retry's turn
        QTRY_COMPARE(cycle.shownSlideName(), "A");
        QTRY_VERIFY(!cycle.isPreparing());
        QCOMPARE(surface.printed().first().text, QString("Header A"));

        // Once the slides were back, a file lost later shows the plain fallback picture.
        QVERIFY(QFile::rename(database, database + ".kept"));
        // Up to three ticks are allowed for the cycle to leave A, and the loop stops as soon as it
        // has; this time the outcome is NothingToShow with nothing printed, unlike the message
        // shown before any slide.
        for (int tick = 0; tick < 3 && cycle.shownSlideName() == "A"; ++tick) {
            cycle.timer2Tick();
            QTRY_VERIFY(!cycle.isPreparing());
        }
        QCOMPARE(cycle.shownOutcome(), DrawnSlide::Outcome::NothingToShow);
        QCOMPARE(surface.printed().size(), 0);
    }

    void aSecondBoardEndsSilently()
    {
        TestInstall install;
        SingleInstance running(lockDir.filePath("board.lock"));
        // The first SingleInstance holds the lock, so the second start on the same path must
        // return null with exit 0 and no box.
        QVERIFY(running.tryLock());
        ScriptedPrompts prompts;
        SingleInstance second(lockDir.filePath("board.lock"));
        int exitCode = -1;
        QVERIFY(!startBoard(install, prompts, exitCode, second));
        QCOMPARE(exitCode, 0);
        QVERIFY(prompts.messages.isEmpty());
    }

    void unreadableSettingsEndTheBoardWithReadMe()
    {
        TestInstall install;
        // Renaming StartScreenPosition leaves the settings unreadable; the box that follows speaks
        // of a locked file although the cause here is the missing column.
        install.db().run("ALTER TABLE Properties RENAME COLUMN StartScreenPosition TO Other");
        ScriptedPrompts prompts;
        SingleInstance instance(lockDir.filePath("board.lock"));
        int exitCode = 0;
        QVERIFY(!startBoard(install, prompts, exitCode, instance));
        QCOMPARE(exitCode, 1);
        QCOMPARE(prompts.messages.size(), 1);
        QCOMPARE(prompts.messages[0].title, QString("Read Me"));
        QCOMPARE(prompts.messages[0].text,
                 QString("The database file called BrevixDB.mdb is currently locked by another "
                         "application. Please terminate that application before starting this "
                         "one."));
    }

    // A board whose Brevix.conf is broken goes on with the database file beside it rather than
    // leave its screen dark; only without a usable file does it end with the message.
    void aMalformedConfigurationEndsTheBoardOnlyWithoutAUsableFile_data()
    {
        QTest::addColumn<QByteArray>("file"); // empty: no file at all
        QTest::addColumn<bool>("goesOn");
        QTest::newRow("a usable file") << QByteArray("usable") << true;
        QTest::newRow("no file") << QByteArray() << false;
        QTest::newRow("a damaged file") << QByteArray("garbage") << false;
    }

    void aMalformedConfigurationEndsTheBoardOnlyWithoutAUsableFile()
    {
        QFETCH(QByteArray, file);
        QFETCH(bool, goesOn);
        TestInstall install;
        install.addSlide("A");
        install.closeDb();
        const QString database = install.folder().databaseFile();
        // For every row but usable the file is overwritten with the row's bytes, and for the empty
        // row then removed, giving a damaged file or none.
        if (file != "usable") {
            QFile damaged(database);
            QVERIFY(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
            damaged.write(file);
            damaged.close();
            if (file.isEmpty())
                QVERIFY(QFile::remove(database));
        }
        QFile config(install.path() + "/Brevix.conf");
        QVERIFY(config.open(QIODevice::WriteOnly));
        config.write("[Database]\nthis is no setting\n");
        config.close();
        ScriptedPrompts prompts;
        SingleInstance instance(lockDir.filePath("board.lock"));
        int exitCode = -1;
        LogCapture log;

        const auto window = startBoard(install, prompts, exitCode, instance);

        // A window and exit 0 come only with the usable file; otherwise exit 1 and one box titled
        // for the config file.
        QCOMPARE(bool(window), goesOn);
        QCOMPARE(exitCode, goesOn ? 0 : 1);
        const QStringList lines = log.lines().filter(config.fileName());
        QCOMPARE(lines.size(), 1);
        QVERIFY(lines[0].contains("line 2"));
        if (!goesOn) {
            QCOMPARE(prompts.messages.size(), 1);
            QCOMPARE(prompts.messages[0].title, QString("Brevix.conf Cannot Be Used"));
            return;
        }
        QVERIFY(prompts.messages.isEmpty());
        QTRY_COMPARE(window->cycle().shownSlideName(), "A");
        QTRY_VERIFY(!window->cycle().isPreparing());
    }

    // Brevix.conf is read once, at the start: a file changed afterwards, here into one no
    // program could start with, leaves the passes on the database the board started with.
    void thePassesKeepTheConfigurationReadAtTheStart()
    {
        TestInstall install;
        install.addSlide("A");
        install.addSlide("B");
        ScriptedPrompts prompts;
        SingleInstance instance(lockDir.filePath("board.lock"));
        int exitCode = 0;
        const auto window = startBoard(install, prompts, exitCode, instance);
        QVERIFY(window);
        QTRY_COMPARE(window->cycle().shownSlideName(), "A");
        QTRY_VERIFY(!window->cycle().isPreparing());
        QFile config(install.path() + "/Brevix.conf");
        QVERIFY(config.open(QIODevice::WriteOnly));
        // An engine the program cannot start with; had the config been read again, a pass would
        // fail and log.
        config.write("[Database]\nEngine=oracle\n");
        config.close();
        LogCapture log;
        // Three ticks over two slides must alternate B, A, B; each waits for preparing to end so
        // the next tick starts from a settled cycle.
        for (const char* next : {"B", "A", "B"}) {
            window->cycle().timer2Tick();
            QTRY_COMPARE(window->cycle().shownSlideName(), next);
            QTRY_VERIFY(!window->cycle().isPreparing());
        }
        // No lines in the board or db log categories show that no pass went near the changed file.
        QCOMPARE(log.linesOf("brevix.board"), QStringList());
        QCOMPARE(log.linesOf("brevix.db"), QStringList());
        QVERIFY(prompts.messages.isEmpty());
    }

    void theZipCodeDefaultsWhenEmptyOrUnset_data()
    {
        QTest::addColumn<QString>("stored"); // "-": no settings row
        QTest::addColumn<QString>("used");
        QTest::newRow("stored") << "90210"
                                << "90210";
        QTest::newRow("empty") << ""
                               << "14588";
        QTest::newRow("no settings row") << "-"
                                         << "14588";
    }

    void theZipCodeDefaultsWhenEmptyOrUnset()
    {
        QFETCH(QString, stored);
        QFETCH(QString, used);
        TestInstall install;
        // "-" deletes the settings row while other rows write ZipCode; an empty value and a
        // missing row both fall back to 14588, and a stored value is used as it is.
        if (stored == "-")
            install.db().run("DELETE FROM Properties");
        else
            BoardQueries::writeProperty(install.db(), "ZipCode", stored);
        ScriptedPrompts prompts;
        // BoardWindow is built directly, bypassing BoardStartup, so only load's reading of the
        // settings is tested.
        BoardWindow window(install.folder(), prompts, clock);
        QVERIFY(window.load());
        QCOMPARE(window.boardZipCode(), used);
        QVERIFY(prompts.messages.isEmpty());
    }

    void screens_data()
    {
        QTest::addColumn<QString>("position");
        QTest::addColumn<QList<QRect>>("screens");
        QTest::addColumn<int>("primary");
        QTest::addColumn<int>("chosen");
        const QRect middle(0, 0, 1920, 1080), left(-1280, 0, 1280, 1024),
            right(1920, 0, 3840, 2160);
        const QList<QRect> three{middle, left, right};
        // Screen 0 is the middle at x 0, screen 1 lies left at x -1280, screen 2 right at x 1920.
        // Matching is case-sensitive, so Left and the empty string fall to the primary. With a
        // side unplugged the extreme screen still on that side wins: middle and right alone make
        // left pick middle, index 0. With no screens, primary -1 gives -1.
        QTest::newRow("left") << "left" << three << 0 << 1;
        QTest::newRow("right") << "right" << three << 0 << 2;
        QTest::newRow("default") << "default" << three << 0 << 0;
        QTest::newRow("Left in capitals is not left") << "Left" << three << 0 << 0;
        QTest::newRow("empty") << "" << three << 0 << 0;
        QTest::newRow("left screen unplugged: the leftmost of those left")
            << "left" << QList<QRect>{middle, right} << 0 << 0;
        QTest::newRow("right screen unplugged: the rightmost of those left")
            << "right" << QList<QRect>{middle, left} << 0 << 0;
        QTest::newRow("a screen plugged in further right")
            << "right" << QList<QRect>{middle, left, right, QRect(5760, 0, 1920, 1080)} << 0 << 3;
        QTest::newRow("primary unplugged: the new primary")
            << "default" << QList<QRect>{left, right} << 1 << 1;
        QTest::newRow("one screen left serves every position")
            << "left" << QList<QRect>{right} << 0 << 0;
        QTest::newRow("a screen that grew further left")
            << "left" << QList<QRect>{QRect(-2560, 0, 2560, 1440), middle} << 1 << 0;
        QTest::newRow("no screen at all") << "right" << QList<QRect>{} << -1 << -1;
    }

    void screens()
    {
        QFETCH(QString, position);
        QFETCH(QList<QRect>, screens);
        QFETCH(int, primary);
        QFETCH(int, chosen);
        QCOMPARE(ScreenPlacement::chooseScreen(position, screens, primary), chosen);
    }

    void theStartTimerDrawsTheFirstSlideOverTheWindow()
    {
        TestInstall install;
        install.addSlide("A");
        ScriptedPrompts prompts;
        BoardWindow window(install.folder(), prompts, clock);
        QVERIFY(window.load());
        // After show, the start timer must have drawn the first slide over the whole window and
        // stopped, leaving timer2 set to 5000 ms for the cycle.
        window.resize(400, 225);
        window.show();
        QTRY_VERIFY(window.picture1().isVisible());
        QCOMPARE(window.picture1().size(), window.size());
        QCOMPARE(window.picture1().printed().first().text, QString("Header A"));
        QVERIFY(!window.timer1().isActive());
        QCOMPARE(window.cycle().timer2().interval(), 5000);
        QCOMPARE(window.windowFlags() & Qt::FramelessWindowHint, Qt::FramelessWindowHint);
    }
};

QTEST_MAIN(TestBoardStartup)
#include "tst_boardstartup.moc"
