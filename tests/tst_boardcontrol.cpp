/*
 * Drives the board commands of the admin menu bar against a real slide manager window over a
 * temporary install folder. Each slot gets a fresh install, scripted prompts object and config
 * folder from init. It then builds the window and menu bar through open, triggers menu actions,
 * and compares the recorded program starts, shown messages and check marks. cleanup tears these
 * down in an order that respects their references. The stop tests start renamed copies of sleep
 * and check which processes the killer signals, so they rely on /bin/sleep, bash and /proc being
 * present.
 */
#include "AdminMenuBar.h"
#include "AdminProgram.h"
#include "BoardAutostart.h"
#include "BoardQueries.h"
#include "Clock.h"
#include "ProcessKiller.h"
#include "ScriptedPrompts.h"
#include "SlideManagerWindow.h"
#include "TestInstall.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace
{
// How a startBoard row prepares the board program's path before the start command runs: leave it
// absent, write an empty executable file there, or make a directory of that name.
enum class BoardFile { Missing, Program, Folder };

// A copy of sleep under another name, so that its executable name is the one given.
std::unique_ptr<QProcess> startSleeperNamed(const QTemporaryDir& dir, const QString& name)
{
    const QString copy = dir.filePath(name);
    // QFile::copy does not overwrite an existing file, so a name already taken yields null; both
    // callers use a fresh QTemporaryDir, which keeps names free.
    if (!QFile::copy(QStringLiteral("/bin/sleep"), copy))
        return nullptr;
    // Without the owner execute bit the start below would fail, and waitForStarted would return
    // false.
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    auto process = std::make_unique<QProcess>();
    // Thirty seconds outlasts every five-second wait in the tests, so the process is still running
    // when the stop command or the killer is expected to reach it.
    process->start(copy, {QStringLiteral("30")});
    // A process that does not start within five seconds also yields null, which the callers turn
    // into a failed QVERIFY.
    if (!process->waitForStarted(5000))
        return nullptr;
    return process;
}

// Ends a process the test started, whatever state it is in.
void stop(QProcess& process)
{
    process.kill();
    // Waiting after the kill lets the child be reaped before the QProcess goes out of scope at the
    // end of the test.
    process.waitForFinished(5000);
}
} // namespace

// Registers BoardFile with the meta-type system so QTest::addColumn and QFETCH can carry it in the
// startBoard rows.
Q_DECLARE_METATYPE(BoardFile)

// The board commands on a real slide manager over a real install folder; prompts and program
// starts are recorded, the stop command signals real processes the test started itself.
class TestBoardControl : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestInstall> install;
    // Records every message and program start the code under test asks for; startSucceeds decides
    // what a recorded start reports back.
    std::unique_ptr<ScriptedPrompts> prompts;
    // Built in open; the window takes it by reference, so it must outlive the window, which is why
    // cleanup resets window first.
    std::unique_ptr<AdminSession> session;
    std::unique_ptr<SlideManagerWindow> window;
    // Not owned here and only valid while window lives; each open replaces it.
    AdminMenuBar* menus = nullptr; // the window's
    // Becomes XDG_CONFIG_HOME in init, so autostart files land in a folder deleted after each
    // slot.
    std::unique_ptr<QTemporaryDir> configHome;
    Clock clock;

    // The slide manager's start-up with the board commands wired in, as the program does it.
    void open()
    {
        // The session reads the install folder as it stands now, so tests store Properties values
        // or create board files before calling open.
        session = std::make_unique<AdminSession>(install->folder());
        window = std::make_unique<SlideManagerWindow>(*session, *prompts, clock);
        window->load();
        // The trailing callback takes an int and is ignored by these tests; the returned menu bar
        // is kept only as a pointer.
        menus = AdminProgram::addMenuBar(*window, *session, *prompts, [](int) {});
    }

    void storeScreen(const QVariant& value)
    {
        // The UPDATE has no WHERE, so every Properties row changes; an invalid QVariant is bound
        // as SQL NULL.
        install->db().run(QStringLiteral("UPDATE Properties SET StartScreenPosition = ?"), {value});
    }

    QString storedScreen()
    {
        // Goes through BoardQueries, which throws a DbError when no Properties row exists.
        return BoardQueries::readProperty(install->db(), QStringLiteral("StartScreenPosition"));
    }

    // The object names of the screen entries that carry a check mark.
    QStringList checkedScreens() const
    {
        // The result keeps the fixed order default, left, right, so tests compare it with an exact
        // list; an empty list means no mark is set.
        QStringList checked;
        for (QAction* entry :
             {menus->mnuDefaultScreen, menus->mnuLeftScreen, menus->mnuRightScreen})
            if (entry->isChecked())
                checked << entry->objectName();
        return checked;
    }

    // The start command looks for the board program under this name directly inside the install
    // folder.
    QString boardPath() const { return install->path() + QStringLiteral("/Board-Brevix"); }

private slots:
    void init()
    {
        // A new install for every slot, so database rows and files written by one test never reach
        // the next.
        install = std::make_unique<TestInstall>();
        prompts = std::make_unique<ScriptedPrompts>();
        // The log-in start files go to a folder of the test's own, never the user's.
        configHome = std::make_unique<QTemporaryDir>();
        // qputenv changes the whole process, so every later lookup of the user config location in
        // this run goes to the temporary folder.
        qputenv("XDG_CONFIG_HOME", configHome->path().toUtf8());
        // Puts the log-in unit and desktop entry templates into the install folder, where the
        // start-at-log-in command takes them from.
        for (const char* file : {BoardAutostart::unitName, BoardAutostart::entryName})
            QFile::copy(QString(BREVIX_AUTOSTART_TEMPLATES "/") + file,
                        install->path() + "/" + file);
    }

    void cleanup()
    {
        // The window holds references to session and prompts, so it goes first; the install goes
        // only after the session that opened it.
        window.reset();
        session.reset();
        install.reset();
        prompts.reset();
        // This deletes the temporary folder, while XDG_CONFIG_HOME keeps pointing at it until the
        // next init sets a new one.
        configHome.reset();
    }

    // --- Start the board -----------------------------------------------------------------

    void startBoard_data()
    {
        // startSucceeds is what the prompts report for a start; started says whether one was
        // recorded, reported whether the not-found message appeared.
        QTest::addColumn<BoardFile>("file");
        QTest::addColumn<bool>("startSucceeds");
        QTest::addColumn<bool>("started");
        QTest::addColumn<bool>("reported");

        QTest::newRow("the board beside the admin program is started detached")
            << BoardFile::Program << true << true << false;
        // The start is still recorded though it fails, and no message follows it.
        QTest::newRow("a start that fails is not reported")
            << BoardFile::Program << false << true << false;
        QTest::newRow("a missing board file is reported and nothing starts")
            << BoardFile::Missing << true << false << true;
        // The check needs a file at the path, not just any existing entry, so a directory counts
        // as absent.
        QTest::newRow("a folder in the board's place counts as missing")
            << BoardFile::Folder << true << false << true;
    }

    void startBoard()
    {
        QFETCH(BoardFile, file);
        QFETCH(bool, startSucceeds);
        QFETCH(bool, started);
        QFETCH(bool, reported);
        if (file == BoardFile::Program) {
            QFile board(boardPath());
            // Opening for writing creates an empty file; its content never matters because the
            // start only reaches the scripted prompts.
            QVERIFY(board.open(QIODevice::WriteOnly));
            board.setPermissions(board.permissions() | QFile::ExeOwner);
        } else if (file == BoardFile::Folder) {
            QVERIFY(QDir(install->path()).mkdir(QStringLiteral("Board-Brevix")));
        }
        // Set before the trigger so the recorded start returns this row's outcome.
        prompts->startSucceeds = startSucceeds;
        open();

        menus->mnuStartBoard->trigger();

        // A successful check records exactly one start: a command line holding only the board
        // path, with no arguments.
        QCOMPARE(prompts->started,
                 started ? QList<QStringList>{{boardPath()}} : QList<QStringList>{});
        QCOMPARE(prompts->messages.size(), reported ? 1 : 0);
        if (reported) {
            QCOMPARE(prompts->messages[0].text,
                     QStringLiteral("The Board application file Board-Brevix is not located in "
                                    "the same folder as this application is. The board app can "
                                    "not be started with this menu option."));
            QCOMPARE(prompts->messages[0].title, QStringLiteral("File Not Found"));
            QCOMPARE(prompts->messages[0].icon, Prompts::Icon::Information);
        }
    }

    // --- Stop the board ------------------------------------------------------------------

    void stopEndsEveryProcessNamedLikeTheBoardInAnyCaseAndSparesOthers()
    {
        QTemporaryDir dir;
        // The board's name sits inside a longer name in other letter case, so the stop command
        // must match on part of the name and ignore case.
        const std::unique_ptr<QProcess> board = startSleeperNamed(dir, "MyBoard-BREVIX-copy");
        const std::unique_ptr<QProcess> other = startSleeperNamed(dir, "other-sleeper");
        QVERIFY(board && other);
        // The command signals every board of this user; it must reach only the test's own.
        if (ProcessKiller::findMatching("Board-Brevix") != QList<qint64>{board->processId()}) {
            stop(*board);
            stop(*other);
            QSKIP("Another board program runs for this user; stopping it is not the test's to do");
        }
        open();
        // Start at log-in is turned on first so the stop command has a log-in unit to stop;
        // clearing started drops whatever turning it on recorded.
        menus->mnuStartBoardAtLogIn->trigger();
        prompts->started.clear();
        menus->mnuStopBoard->trigger();

        // A process ended by a signal reports CrashExit, which shows the command signalled it
        // rather than it exiting on its own.
        QTRY_COMPARE_WITH_TIMEOUT(board->state(), QProcess::NotRunning, 5000);
        QCOMPARE(board->exitStatus(), QProcess::CrashExit);
        QCOMPARE(other->state(), QProcess::Running);
        QVERIFY(prompts->messages.isEmpty());
        // The unit that starts the board at log-in would bring it straight back.
        const QString systemctl = QStandardPaths::findExecutable("systemctl");
        QList<QStringList> unitStop;
        if (!systemctl.isEmpty())
            unitStop << QStringList{systemctl, "--user", "stop", BoardAutostart::unitName};
        QCOMPARE(prompts->started, unitStop);
        stop(*other);
    }

    void killerMatchesAPartOfTheNameInAnyCaseButNeverItsCaller()
    {
        // A name no one else uses, so the killer can only reach the test's own processes.
        const QString token = QStringLiteral("Probe%1").arg(QCoreApplication::applicationPid());
        QTemporaryDir dir;
        const std::unique_ptr<QProcess> match = startSleeperNamed(dir, "x-" + token + "-SLEEP");
        const std::unique_ptr<QProcess> other = startSleeperNamed(dir, "other-sleeper");
        QVERIFY(match && other);

        // Searching in upper case still finds the mixed-case name, and only that copy, not
        // other-sleeper.
        QCOMPARE(ProcessKiller::findMatching(token.toUpper()), QList<qint64>{match->processId()});
        const QString ownName = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
        // The test binary's own name must not list the test process, so the killer cannot end its
        // caller.
        QVERIFY(!ProcessKiller::findMatching(ownName).contains(QCoreApplication::applicationPid()));

        // A lowercase fragment spanning the token and the suffix matches; the return value counts
        // processes signalled, here one.
        QCOMPARE(ProcessKiller::terminateMatching(token.toLower() + "-sleep"), 1);
        QTRY_COMPARE_WITH_TIMEOUT(match->state(), QProcess::NotRunning, 5000);
        QCOMPARE(match->exitStatus(), QProcess::CrashExit);
        QCOMPARE(other->state(), QProcess::Running);
        // Once the match has ended, nothing matches and the count is zero.
        QCOMPARE(ProcessKiller::terminateMatching(token), 0);
        stop(*other);
    }

    // Only the program file counts: a process may call itself anything in its argv[0].
    void aProcessThatOnlyCallsItselfTheBoardIsLeftAlone()
    {
        const QString token =
            QStringLiteral("Board-Brevix-Probe%1").arg(QCoreApplication::applicationPid());
        QProcess impostor;
        // exec -a replaces bash with sleep under the given argv[0], so the process id stays the
        // same while the program file becomes sleep.
        impostor.start("bash", {"-c", QString("exec -a %1 sleep 30").arg(token)});
        QVERIFY(impostor.waitForStarted(5000));
        // The first NUL-terminated field of /proc/<pid>/cmdline is argv[0]; it starts with the
        // token only after bash has exec'd.
        const auto calledByToken = [&] {
            QFile cmdline(QString("/proc/%1/cmdline").arg(impostor.processId()));
            return cmdline.open(QIODevice::ReadOnly) &&
                   cmdline.readAll().startsWith(token.toUtf8());
        };
        // Right after start the process may still be bash with its own command line, so the check
        // waits for the exec.
        QTRY_VERIFY_WITH_TIMEOUT(calledByToken(), 5000);

        // Matching goes by the program file, not argv[0], so the impostor is neither listed nor
        // signalled.
        QCOMPARE(ProcessKiller::findMatching(token), QList<qint64>{});
        QCOMPARE(ProcessKiller::terminateMatching(token), 0);
        QCOMPARE(impostor.state(), QProcess::Running);
        stop(impostor);
    }

    // --- Start at log-in -----------------------------------------------------------------

    void startAtLogInSwitchesTheFilesAndShowsWhatIsOnDisk()
    {
        open();
        // With XDG_CONFIG_HOME redirected, the desktop entry is expected in the autostart
        // subfolder of the test's folder.
        const QString entry = configHome->path() + "/autostart/brevix-board.desktop";
        QVERIFY(menus->mnuStartBoardAtLogIn->isEnabled());
        QVERIFY(menus->mnuStartBoardAtLogIn->isCheckable());
        QVERIFY(!menus->mnuStartBoardAtLogIn->isChecked());

        menus->mnuStartBoardAtLogIn->trigger();
        QVERIFY(menus->mnuStartBoardAtLogIn->isChecked());
        QVERIFY(QFile::exists(entry));

        // Removing the file outside the program checks that the mark follows the disk rather than
        // a remembered state.
        QVERIFY(QFile::remove(entry)); // switched off outside the program
        // Emitting aboutToShow plays the submenu being opened, which is when the mark is refreshed
        // from disk.
        emit menus->mnuStartStopBoard->aboutToShow();
        QVERIFY(!menus->mnuStartBoardAtLogIn->isChecked());

        menus->mnuStartBoardAtLogIn->trigger();
        QVERIFY(menus->mnuStartBoardAtLogIn->isChecked());
        // A second trigger turns it off again and must delete the entry file.
        menus->mnuStartBoardAtLogIn->trigger();
        QVERIFY(!menus->mnuStartBoardAtLogIn->isChecked());
        QVERIFY(!QFile::exists(entry));
        QVERIFY(prompts->messages.isEmpty());
    }

    void startAtLogInThatCannotBeWrittenIsReportedAndStaysOff()
    {
        // Without the desktop template the entry cannot be written, so turning it on must report a
        // critical message and leave the mark off.
        QVERIFY(QFile::remove(install->path() + "/brevix-board.desktop"));
        open();

        menus->mnuStartBoardAtLogIn->trigger();

        QVERIFY(!menus->mnuStartBoardAtLogIn->isChecked());
        QCOMPARE(prompts->messages.size(), 1);
        QCOMPARE(prompts->messages[0].icon, Prompts::Icon::Critical);
        QVERIFY(prompts->messages[0].text.contains("brevix-board.desktop"));
    }

    // --- Screen choice -------------------------------------------------------------------

    void startUpChecksTheStoredScreen_data()
    {
        // A QVariant, so a row can store SQL NULL as well as text.
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QStringList>("checked");

        QTest::newRow("default checks the default screen")
            << QVariant("default") << QStringList{"mnuDefaultScreen"};
        QTest::newRow("left checks the left screen")
            << QVariant("left") << QStringList{"mnuLeftScreen"};
        QTest::newRow("right checks the right screen")
            << QVariant("right") << QStringList{"mnuRightScreen"};
        // Matching is exact: neither letter case nor surrounding blanks are normalised, so these
        // values mark nothing.
        QTest::newRow("a capital letter checks none") << QVariant("Left") << QStringList{};
        QTest::newRow("a blank around the word checks none") << QVariant("left ") << QStringList{};
        QTest::newRow("an empty value checks none") << QVariant("") << QStringList{};
        QTest::newRow("a Null value checks none") << QVariant() << QStringList{};
    }

    void startUpChecksTheStoredScreen()
    {
        QFETCH(QVariant, stored);
        QFETCH(QStringList, checked);
        storeScreen(stored);
        open();
        QCOMPARE(checkedScreens(), checked);
    }

    void startUpWithoutASettingsRowChecksNone()
    {
        // With no Properties row the read fails; start-up must cope without a message and mark no
        // screen.
        install->db().run(QStringLiteral("DELETE FROM Properties"));
        open();
        QCOMPARE(checkedScreens(), QStringList{});
        QVERIFY(prompts->messages.isEmpty());
    }

    void choosingAScreenStoresItAndChecksOnlyItsEntry_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("stored");

        QTest::newRow("Default Screen stores default") << "mnuDefaultScreen"
                                                       << "default";
        QTest::newRow("Left Screen stores left") << "mnuLeftScreen"
                                                 << "left";
        QTest::newRow("Right Screen stores right") << "mnuRightScreen"
                                                   << "right";
    }

    void choosingAScreenStoresItAndChecksOnlyItsEntry()
    {
        QFETCH(QString, entry);
        QFETCH(QString, stored);
        // Left marks no entry, so nothing is checked before the trigger and the result shows the
        // choice alone set the mark.
        storeScreen("Left"); // no entry checked, so each choice starts from nothing
        open();
        // Looks the action up by the same object name that checkedScreens reports.
        window->findChild<QAction*>(entry)->trigger();

        QCOMPARE(storedScreen(), stored);
        QCOMPARE(checkedScreens(), QStringList{entry});
        QVERIFY(prompts->messages.isEmpty());
    }

    void choosingLeftTwiceLeavesOnlyLeftChecked()
    {
        storeScreen("right");
        open();
        menus->mnuLeftScreen->trigger();
        // Choosing the already marked entry again must neither clear its mark nor change the
        // stored value.
        menus->mnuLeftScreen->trigger();

        QCOMPARE(storedScreen(), QStringLiteral("left"));
        QCOMPARE(checkedScreens(), QStringList{"mnuLeftScreen"});
    }

    void aScreenChoiceThatCannotBeSavedIsReportedAndLeavesTheMarks()
    {
        storeScreen("right");
        open();
        // Deleting the row after open makes the save fail while the marks still show the start-up
        // choice of right.
        install->db().run(QStringLiteral("DELETE FROM Properties"));

        menus->mnuLeftScreen->trigger();

        // On a failed save the old mark stays, so the menu keeps matching what the database last
        // held.
        QCOMPARE(checkedScreens(), QStringList{"mnuRightScreen"});
        QCOMPARE(prompts->messages.size(), 1);
        QCOMPARE(prompts->messages[0].icon, Prompts::Icon::Critical);
        QVERIFY(prompts->messages[0].text.contains("could not be saved"));
    }

    // --- Screen saver and power saving ---------------------------------------------------

    void disablingRunsBothScriptsWithShAndConfirmsEvenWhenTheyAreMissing()
    {
        open();
        menus->mnuDisableScreenShutDown->trigger();

        // Both scripts run through sh in this order, power settings first, even though neither
        // file exists in the install folder.
        const QList<QStringList> expected{
            {"sh", install->path() + "/PowerSettings-ALLAlwaysOn.sh"},
            {"sh", install->path() + "/Set-Screen-Saver-To-None.sh"},
        };
        QCOMPARE(prompts->started, expected);
        QCOMPARE(prompts->messages.size(), 1);
        QCOMPARE(prompts->messages[0].text,
                 QStringLiteral("The Screen Saver, Monitor shut off, hibernation, and sleep mode "
                                "have be disabled."));
        QCOMPARE(prompts->messages[0].title, QStringLiteral("Read Me"));
        QCOMPARE(prompts->messages[0].icon, Prompts::Icon::Information);
    }
};

// QTEST_MAIN supplies the application object the widget-based window needs.
QTEST_MAIN(TestBoardControl)
#include "tst_boardcontrol.moc"
