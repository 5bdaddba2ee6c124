/*
 * Runs the built board program as a child process from a temporary install folder. A private D-Bus
 * session bus carries a fake screen-saver service that records inhibit and release calls. Each
 * test gets a fresh install with one slide and its own runtime folder, where the board keeps its
 * lock file. A new inhibition counts as the sign that a board is up. Stopping sends a signal and
 * keeps the event loop running until the process ends. The tests check clean exits on stop signals
 * at any point of start-up, lock removal and takeover, a single release of the inhibition, and
 * that a second board leaves while one runs.
 */
#include "PrivateSessionBus.h"
#include "TestInstall.h"

#include <QDBusConnection>
#include <QLockFile>
#include <QProcess>
#include <QtTest>
#include <csignal>
#include <memory>

// Stands in for the desktop's screen saver service on the private bus.
class FakeScreenSaver : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")
public:
    struct Inhibition {
        QString application;
        QString reason;
    };
    QList<Inhibition> inhibitions; // in order; the cookie is the position plus one
    // Cookies passed to UnInhibit, in call order; repeats are kept so a test can count them.
    QList<uint> released;

public slots:
    // The cookie is the list size after the append, so the first call gets 1 and the third gets 3.
    uint Inhibit(const QString& application, const QString& reason)
    {
        inhibitions.append({application, reason});
        return uint(inhibitions.size());
    }
    void UnInhibit(uint cookie) { released.append(cookie); }
};

// The built board program, run as a process from a temporary install folder.
class TestBoardProcess : public QObject
{
    Q_OBJECT

    std::unique_ptr<PrivateSessionBus> bus;
    // Exported once for the whole run, so inhibitions pile up across tests; callers compare
    // against the count taken before a start.
    FakeScreenSaver screenSaver;
    std::unique_ptr<TestInstall> install;
    // Replaced in init for each test, so every board starts with no lock file present.
    std::unique_ptr<QTemporaryDir> runtimeDir;

    // The lock file sits in the runtime folder passed to the board as XDG_RUNTIME_DIR.
    QString lockFile() const { return runtimeDir->filePath("Board-Brevix.lock"); }

    std::unique_ptr<QProcess> startBoard()
    {
        auto board = std::make_unique<QProcess>();
        // Until the loader has finished no code of the board runs, and a signal then would end
        // it by default; blocked, it waits for the board to take it, as at its first moment.
        board->setChildProcessModifier([] {
            // The modifier runs in the child between fork and exec. A blocked signal mask survives
            // exec, so a signal sent before the board unblocks it stays pending.
            sigset_t stops;
            sigemptyset(&stops);
            sigaddset(&stops, SIGTERM);
            sigaddset(&stops, SIGINT);
            sigaddset(&stops, SIGHUP);
            sigprocmask(SIG_BLOCK, &stops, nullptr);
        });
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The offscreen platform lets the board's window open without a display.
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("XDG_RUNTIME_DIR", runtimeDir->path());
        // The board's session-bus calls go to the private bus, where the fake service answers
        // them.
        environment.insert("DBUS_SESSION_BUS_ADDRESS", bus->address());
        board->setProcessEnvironment(environment);
        board->start(install->path() + "/Board-Brevix", {});
        return board;
    }

    // Up and showing: it asked the screen saver to hold off, which it does after the load step.
    std::unique_ptr<QProcess> startBoardAndWait()
    {
        const qsizetype before = screenSaver.inhibitions.size();
        auto board = startBoard();
        // QTRY_COMPARE returns from its enclosing function on failure. That bare return would not
        // compile in a function returning a pointer, hence the void lambda.
        [&] { QTRY_COMPARE_WITH_TIMEOUT(screenSaver.inhibitions.size(), before + 1, 10000); }();
        return board;
    }

    static bool endsWithin(QProcess& board, int milliseconds)
    {
        // Waits with the event loop running: the fake service answers the board's last call.
        QDeadlineTimer deadline(milliseconds);
        // Polls every 20 ms; QTest::qWait processes events meanwhile, so the fake service can
        // answer the board's release call.
        while (board.state() != QProcess::NotRunning && !deadline.hasExpired())
            QTest::qWait(20);
        return board.state() == QProcess::NotRunning;
    }

    static void stop(QProcess& board, int signal = SIGTERM)
    {
        ::kill(pid_t(board.processId()), signal);
        // A board still running after ten seconds fails the test here.
        QVERIFY(endsWithin(board, 10000));
    }

private slots:
    void initTestCase()
    {
        // The fake service is registered on the bus's named connection once, for all the tests.
        bus = std::make_unique<PrivateSessionBus>();
        QVERIFY2(!bus->address().isEmpty(), "dbus-daemon did not start");
        QDBusConnection connection(PrivateSessionBus::connectionName);
        QVERIFY(connection.registerService("org.freedesktop.ScreenSaver"));
        QVERIFY(connection.registerObject("/org/freedesktop/ScreenSaver", &screenSaver,
                                          QDBusConnection::ExportAllSlots));
    }

    void init()
    {
        install = std::make_unique<TestInstall>();
        install->addSlide("A");
        // The test's connection is closed before the board opens the database.
        install->closeDb();
        const QString program = install->path() + "/Board-Brevix";
        // The copy is named Board-Brevix, the application name the inhibition test expects.
        QVERIFY(QFile::copy(QStringLiteral(BREVIX_BOARD), program));
        runtimeDir = std::make_unique<QTemporaryDir>();
    }

    void aStopSignalEndsTheBoardCleanly_data()
    {
        QTest::addColumn<int>("signal");
        QTest::addColumn<QString>("logged");
        QTest::newRow("SIGTERM, as Stop Board sends") << int(SIGTERM) << "Stopping on SIGTERM";
        QTest::newRow("SIGINT") << int(SIGINT) << "Stopping on SIGINT";
        QTest::newRow("SIGHUP") << int(SIGHUP) << "Stopping on SIGHUP";
    }

    // Each signal must give a normal exit with code 0, a log line naming the signal, and the
    // removal of both the lock file and the write-ahead log. A second board must then start and
    // stop in the same way.
    void aStopSignalEndsTheBoardCleanly()
    {
        QFETCH(int, signal);
        QFETCH(QString, logged);
        auto board = startBoardAndWait();
        QVERIFY(QFile::exists(lockFile()));
        stop(*board, signal);
        QCOMPARE(board->exitStatus(), QProcess::NormalExit);
        QCOMPARE(board->exitCode(), 0);
        QVERIFY(QString::fromUtf8(board->readAllStandardError()).contains(logged));
        QVERIFY(!QFile::exists(lockFile()));
        // The last connection to close removes SQLite's write-ahead log.
        QVERIFY(!QFile::exists(install->folder().databaseFile() + "-wal"));

        auto next = startBoardAndWait();
        stop(*next);
        QCOMPARE(next->exitCode(), 0);
    }

    void aStopSignalAtAnyMomentOfStartUpEndsTheBoardCleanly_data()
    {
        // 0, 50, 150 and 300 ms send the signal at different points of start-up; -1 waits until
        // the board has inhibited the screen saver.
        QTest::addColumn<int>("afterMs"); // -1: once the window is up
        QTest::newRow("at once") << 0;
        QTest::newRow("after 50 ms") << 50;
        QTest::newRow("after 150 ms") << 150;
        QTest::newRow("after 300 ms") << 300;
        QTest::newRow("once the window is up") << -1;
    }

    void aStopSignalAtAnyMomentOfStartUpEndsTheBoardCleanly()
    {
        QFETCH(int, afterMs);
        std::unique_ptr<QProcess> board;
        if (afterMs < 0) {
            board = startBoardAndWait();
        } else {
            board = startBoard();
            // waitForStarted returns once the process exists; the board's own code may not have
            // run yet.
            QVERIFY(board->waitForStarted());
            QTest::qWait(afterMs);
        }
        // SIGTERM is the default signal for stop.
        stop(*board);
        // What holds whatever the board was doing when the signal came.
        QCOMPARE(board->exitStatus(), QProcess::NormalExit);
        QCOMPARE(board->exitCode(), 0);
        QVERIFY(QString::fromUtf8(board->readAllStandardError()).contains("Stopping on SIGTERM"));
        QVERIFY(!QFile::exists(lockFile()));
    }

    void theScreenSaverIsHeldOffWhileTheBoardRuns()
    {
        auto board = startBoardAndWait();
        const FakeScreenSaver::Inhibition& inhibition = screenSaver.inhibitions.constLast();
        QCOMPARE(inhibition.application, QString("Board-Brevix"));
        QVERIFY(!inhibition.reason.isEmpty());
        // The latest inhibition is the last one appended, so its cookie equals the list size.
        const uint cookie = uint(screenSaver.inhibitions.size());
        QVERIFY(!screenSaver.released.contains(cookie));
        stop(*board);
        // Stopping must release that cookie exactly once.
        QCOMPARE(screenSaver.released.count(cookie), 1);
    }

    void anAbandonedLockDoesNotStopTheNextBoard_data()
    {
        QTest::addColumn<QByteArray>("lock"); // empty: left by a board killed with SIGKILL
        QTest::newRow("left by a killed board") << QByteArray();
        // Process 1 runs, but on this machine under its earlier name.
        QTest::newRow("written under another host name")
            << QByteArray("1\nBoard-Brevix\nold-name\n");
        QTest::newRow("cut short while being written (power cut)") << QByteArray("\n");
    }

    // SIGKILL cannot be caught, so the first row leaves a real lock behind. The other rows write
    // one by hand: a PID that exists under another host name, and a file holding only a newline.
    // Each time a new board must run, stop with code 0, and log that it took over the lock.
    void anAbandonedLockDoesNotStopTheNextBoard()
    {
        QFETCH(QByteArray, lock);
        if (lock.isEmpty()) {
            auto killed = startBoardAndWait();
            stop(*killed, SIGKILL);
        } else {
            QFile file(lockFile());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(lock);
        }
        // The lock must exist before the next start, so what is tested is a takeover rather than a
        // fresh lock.
        QVERIFY(QFile::exists(lockFile()));

        auto board = startBoardAndWait();
        QCOMPARE(board->state(), QProcess::Running);
        stop(*board);
        QCOMPARE(board->exitCode(), 0);
        QVERIFY(
            QString::fromUtf8(board->readAllStandardError()).contains("Took over the lock file"));
    }

    void aSecondBoardEndsSilentlyAtOnceWhileOneRuns()
    {
        auto first = startBoardAndWait();
        auto second = startBoard();
        // The second board must end within 5 s with a normal exit and code 0. The first must keep
        // running, and the lock must still name the first board's PID.
        QVERIFY(endsWithin(*second, 5000));
        QCOMPARE(second->exitStatus(), QProcess::NormalExit);
        QCOMPARE(second->exitCode(), 0);
        QCOMPARE(first->state(), QProcess::Running);
        qint64 holder = 0;
        QVERIFY(QLockFile(lockFile()).getLockInfo(&holder, nullptr, nullptr));
        QCOMPARE(holder, first->processId());
        stop(*first);
    }
};

QTEST_MAIN(TestBoardProcess)
#include "tst_boardprocess.moc"
