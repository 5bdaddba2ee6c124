// Prints how quickly the board changes slides, how smoothly it fades and how much memory it
// holds, at 1920x1080, 3840x2160 and 3840x2160 with device pixel ratio 2, each in a process of
// its own, all while the weather site hangs; and the start and list reload with 10,000 slides.
// With --xvfb every size also runs in a window on an X server (Xvfb) of that size, as a board
// does, besides the offscreen run.
// Usage: brevix-bench-board [--xvfb] [INSTALL_FOLDER] [CHANGES]
#include "BenchContent.h"
#include "BoardDatabase.h"
#include "BoardSchema.h"
#include "BoardStartup.h"
#include "BoardWindow.h"
#include "Clock.h"
#include "Settings.h"
#include "SlideTransition.h"
#include "WidgetPrompts.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <unistd.h>

namespace
{
QString spread(const QList<double>& ms)
{
    return QStringLiteral("p50 %1  p90 %2  p99 %3  max %4 ms")
        .arg(BenchContent::percentile(ms, 0.5), 0, 'f', 2)
        .arg(BenchContent::percentile(ms, 0.9), 0, 'f', 2)
        .arg(BenchContent::percentile(ms, 0.99), 0, 'f', 2)
        .arg(BenchContent::percentile(ms, 1.0), 0, 'f', 2);
}

// Seconds since this process started, as the kernel counts it: the start measured from
// outside, loading the program and its libraries included.
double secondsSinceStart()
{
    QFile stat(QStringLiteral("/proc/self/stat"));
    QFile uptime(QStringLiteral("/proc/uptime"));
    if (!stat.open(QIODevice::ReadOnly) || !uptime.open(QIODevice::ReadOnly))
        return -1;
    // Only the text after the last ')' is used, since the process name may contain spaces.
    const QByteArray afterName = stat.readAll().split(')').last();
    // simplified drops the leading space, so index 0 is the state, proc(5)'s field 3, and index 19
    // is field 22, the start time in clock ticks since boot.
    const double startTicks = afterName.simplified().split(' ').value(19).toDouble();
    const double now = uptime.readAll().split(' ').value(0).toDouble();
    // Uptime minus start time: an uptime of 1000.5 s and a start at 99,800 ticks, at 100 ticks a
    // second, give 2.5 s.
    return now - startTicks / double(sysconf(_SC_CLK_TCK));
}

// A weather site that takes every connection and never answers.
struct HangingSite {
    QTcpServer server;
    QList<QTcpSocket*> held;
    HangingSite()
    {
        // The sockets are kept in the list and never read or closed, so the client's request waits
        // for a reply that never comes.
        QObject::connect(&server, &QTcpServer::newConnection, &server, [this] {
            while (QTcpSocket* socket = server.nextPendingConnection())
                held << socket;
        });
        // The server listens on the loopback address at a port the system picks, which address()
        // then reports.
        server.listen(QHostAddress::LocalHost);
    }
    QString address() const
    {
        return QStringLiteral("http://127.0.0.1:%1").arg(server.serverPort());
    }
};

void addSlides(const QString& database, int total)
{
    const std::unique_ptr<BoardDatabase> db =
        BoardDatabase::openFile(database, BoardSchema::databasePassword());
    db->connection().transaction();
    // A recursive counter produces total - 5 rows, each a copy of one existing slide named "Extra
    // i"; with a total of 10,000 that adds 9,995 rows inside the one transaction.
    db->run(QStringLiteral(
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                "INSERT INTO BoardSlides (SlideName, SlideType, SlideSpeed, SlideFontColor, "
                "SlideBackGroundImage, CompanyNameHeaderText, CompanyNameHeaderFontName, "
                "CompanyNameHeaderFontSize, SlideHasDateOnlyDate) "
                "SELECT 'Extra ' || i, SlideType, SlideSpeed, SlideFontColor, "
                "SlideBackGroundImage, CompanyNameHeaderText, CompanyNameHeaderFontName, "
                "CompanyNameHeaderFontSize, 0 FROM n, (SELECT * FROM BoardSlides LIMIT 1)"),
            {total - 5});
    db->connection().commit();
}

double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    // This is the CPU time of the calling thread only, the GUI thread that runs the fade, in
    // milliseconds.
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// CPU time of another process (the X server), from /proc; 0 when it cannot be read.
double processCpuMs(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (pid <= 0 || !stat.open(QIODevice::ReadOnly))
        return 0;
    // After the last ')' and simplifying, indices 11 and 12 are utime and stime, proc(5)'s fields
    // 14 and 15, in clock ticks.
    const QList<QByteArray> fields = stat.readAll().split(')').last().simplified().split(' ');
    return (fields.value(11).toDouble() + fields.value(12).toDouble()) * 1e3 /
           double(sysconf(_SC_CLK_TCK));
}

// Holds what measureFades collects: the gaps between frame signals in ms, the dropped frames
// estimated against the refresh interval, each fade's CPU for this thread and for the X server,
// and the last refresh interval reported.
struct FadeFigures {
    QList<double> intervals;
    qint64 dropped = 0;
    qint64 frames = 0;
    QList<double> boardCpu;
    QList<double> serverCpu;
    double refreshMs = 0;
};

// Fades from slide to slide: the next slide is drawn after the fade, as on a board whose slides
// stand longer than their fade, so the fade has the machine to itself.
FadeFigures measureFades(BoardWindow& window, const QString& database, int fades)
{
    SlideCycle& cycle = window.cycle();
    SlideFade& fade = window.fade();
    // In the settings, as the admin program stores it: the board reads them at every pass.
    Settings(BoardDatabase::openFile(database, BoardSchema::databasePassword()).get())
        .write(QStringLiteral("SlideTransition"), QStringLiteral("Fade"));
    // The fade is set directly as well, at the default length, so the measured changes fade at
    // once rather than after a pass has read the setting.
    fade.setTransition({SlideTransition::Kind::Fade, SlideTransition::defaultMs});
    cycle.pictures().keepLeaving(true);
    // The value is 0 when the X server's pid is not in the environment, and the X server figures
    // then stay empty.
    const qint64 server = qEnvironmentVariableIntValue("BREVIX_BENCH_X_SERVER_PID");
    FadeFigures figures;
    QElapsedTimer clock;
    clock.start();
    double lastFrame = -1;
    double cpuAtStart = 0, serverAtStart = 0;
    bool done = false;
    QMetaObject::Connection started =
        QObject::connect(&cycle, &SlideCycle::surfaceChanged, &window, [&] {
            // The tick's change stands a long time; the next slide is drawn a second after it.
            cycle.timer2().start(600000);
            cycle.setPreparationLead(600000 - 1000);
            // Resetting lastFrame keeps the pause between two fades out of the frame intervals.
            lastFrame = -1;
            cpuAtStart = threadCpuMs();
            serverAtStart = processCpuMs(server);
        });
    QMetaObject::Connection frame = QObject::connect(&fade, &SlideFade::frameDue, &window, [&] {
        const double now = clock.nsecsElapsed() / 1e6;
        figures.refreshMs = fade.frameIntervalMs();
        ++figures.frames;
        if (lastFrame >= 0) {
            figures.intervals << now - lastFrame;
            // A gap of about n refresh intervals means n - 1 frames were missed: 50 ms at a 16.67
            // ms refresh rounds to 3, so 2 frames count as dropped.
            figures.dropped +=
                std::max<qint64>(0, qRound64((now - lastFrame) / figures.refreshMs) - 1);
        }
        lastFrame = now;
    });
    QMetaObject::Connection finished = QObject::connect(&fade, &SlideFade::finished, &window, [&] {
        figures.boardCpu << threadCpuMs() - cpuAtStart;
        if (server > 0)
            figures.serverCpu << processCpuMs(server) - serverAtStart;
        done = true;
    });
    for (int i = 0; i < fades; ++i) {
        // Each fade starts only once the next slide is ready, so preparing that slide never falls
        // inside the fade.
        while (!cycle.hasNextReady())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        done = false;
        cycle.timer2Tick();
        while (!done)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    // The lambdas capture locals by reference, so they are disconnected before those locals go
    // away.
    QObject::disconnect(started);
    QObject::disconnect(frame);
    QObject::disconnect(finished);
    return figures;
}

void printFades(const FadeFigures& fades)
{
    std::printf("  fade frame intervals (%lld frames, refresh %.2f ms): %s\n",
                static_cast<long long>(fades.frames), fades.refreshMs,
                qPrintable(spread(fades.intervals)));
    std::printf("  frames dropped against the refresh: %lld\n",
                static_cast<long long>(fades.dropped));
    std::printf("  CPU of one %d ms fade, board: p50 %.1f ms", SlideTransition::defaultMs,
                BenchContent::percentile(fades.boardCpu, 0.5));
    if (!fades.serverCpu.isEmpty())
        std::printf(", X server: p50 %.1f ms", BenchContent::percentile(fades.serverCpu, 0.5));
    std::printf("\n");
}

// One board window in this process, driven tick by tick.
int measure(const QString& sample, const QSize& size, qreal ratio, int changes, bool tenThousand)
{
    // The hanging site lives for the whole run, so the weather request stays pending while the
    // slides change.
    HangingSite site;
    const QTemporaryDir content;
    BenchContent::copy(sample, content.path(), site.address());
    if (tenThousand)
        addSlides(content.filePath(QStringLiteral("BrevixDB.mdb")), 10000);

    WidgetPrompts prompts;
    const Clock clock;
    BoardWindow window{InstallFolder(content.path()), prompts, clock};
    SlideCycle& cycle = window.cycle();
    double firstOnScreen = -1;
    bool presented = false;
    QElapsedTimer tick;
    double tickToScreenMs = 0;
    // Connected after the window's own repaint, so this runs once the picture is on screen.
    QObject::connect(&cycle, &SlideCycle::surfaceChanged, &window, [&] {
        presented = true;
        tickToScreenMs = tick.nsecsElapsed() / 1e6;
        cycle.timer2().stop(); // the benchmark ticks by itself
    });
    if (!window.load())
        return 1;
    // The window's size is in logical units: 3840x2160 at ratio 2 is a 1920x1080 window that
    // QT_SCALE_FACTOR scales to 3840x2160 pixels.
    window.setGeometry(QRect(QPoint(0, 0), size / ratio));
    window.show();
    while (!presented)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // The time is read once the first slide is presented and counts from the kernel's start of the
    // process.
    firstOnScreen = secondsSinceStart();

    QList<double> tickToScreen, prepare, reload;
    FadeFigures fades;
    if (tenThousand) {
        // With 10,000 slides only the list reload is timed, 20 times, and no changes or fades run.
        for (int i = 0; i < 20; ++i) {
            QElapsedTimer timer;
            timer.start();
            cycle.fncReopenRecordSet();
            reload << timer.nsecsElapsed() / 1e6;
        }
    } else {
        for (int i = 0; i < changes; ++i) {
            QElapsedTimer ahead;
            ahead.start();
            // This is the time spent waiting for the next slide to be prepared; it can be near
            // zero when the slide was already ready.
            while (!cycle.hasNextReady())
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            prepare << ahead.nsecsElapsed() / 1e6;
            presented = false;
            // The timer starts just before the tick, and the surfaceChanged handler stores the
            // elapsed time once the change is on screen.
            tick.start();
            cycle.timer2Tick();
            while (!presented)
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            tickToScreen << tickToScreenMs;
        }
        fades = measureFades(window, content.filePath(QStringLiteral("BrevixDB.mdb")),
                             std::max(4, changes / 10));
    }
    // arg fills the lowest-numbered placeholder first. The start time, the fifth value, therefore
    // goes to %5 and the platform name to %6, even though %6 appears earlier in the text.
    std::printf("%s\n",
                qPrintable(QStringLiteral("%1x%2@%3%4 (%6): first slide on screen %5 s after "
                                          "start")
                               .arg(size.width())
                               .arg(size.height())
                               .arg(ratio)
                               .arg(tenThousand ? QStringLiteral(", 10,000 slides") : QString())
                               .arg(firstOnScreen, 0, 'f', 3)
                               .arg(QGuiApplication::platformName())));
    if (tenThousand) {
        std::printf("  list reload (%lld): %s\n", static_cast<long long>(reload.size()),
                    qPrintable(spread(reload)));
    } else {
        std::printf("  tick to repainted window (%lld changes): %s\n",
                    static_cast<long long>(tickToScreen.size()), qPrintable(spread(tickToScreen)));
        std::printf("  next slide prepared ahead: %s\n", qPrintable(spread(prepare)));
        printFades(fades);
    }
    // VmHWM is this process's peak resident size, and since the process holds just one window, the
    // peak belongs to this size alone.
    std::printf("  resident memory %lld kB, peak %lld kB\n",
                static_cast<long long>(BenchContent::statusKb("VmRSS")),
                static_cast<long long>(BenchContent::statusKb("VmHWM")));
    std::fflush(stdout);
    return 0;
}

// An X server of its own for one size, as the screen a board fills; stopped with the object.
struct XServer {
    QProcess process;
    QString display;
    bool start(const QSize& pixels)
    {
        // The first display number from 90 upward whose socket does not exist is taken.
        for (int number = 90; number < 200 && display.isEmpty(); ++number) {
            if (!QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number)))
                display = QStringLiteral(":%1").arg(number);
        }
        process.start(QStringLiteral("Xvfb"),
                      {display, QStringLiteral("-screen"), QStringLiteral("0"),
                       QStringLiteral("%1x%2x24").arg(pixels.width()).arg(pixels.height()),
                       QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        if (!process.waitForStarted())
            return false;
        const QString socket = QStringLiteral("/tmp/.X11-unix/X") + display.mid(1);
        // This waits up to 100 × 50 ms, which is 5 s, for the server's socket to appear, the point
        // at which clients can connect.
        for (int waited = 0; waited < 100 && !QFile::exists(socket); ++waited)
            QThread::msleep(50);
        return QFile::exists(socket);
    }
    ~XServer()
    {
        // The object outlives the child run that used it, so Xvfb is ended only after that child
        // has finished.
        process.terminate();
        process.waitForFinished();
    }
};

int runOne(const QString& program, const QStringList& arguments, XServer* server = nullptr)
{
    QProcess child;
    // The child's output goes straight to this process's stdout and stderr.
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    if (server) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), server->display);
        // The child uses the xcb platform on that display; main keeps a QT_QPA_PLATFORM that is
        // already set, so offscreen is not forced on it.
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        // The X server's pid lets measureFades in the child read that server's CPU time.
        environment.insert(QStringLiteral("BREVIX_BENCH_X_SERVER_PID"),
                           QString::number(server->process.processId()));
        child.setProcessEnvironment(environment);
    }
    child.start(program, arguments);
    child.waitForFinished(-1);
    // The result is 1 for a crash or a non-zero exit and 0 otherwise, so runAll's sum counts the
    // failed runs.
    return child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0;
}

// Each figure in a fresh process, so memory and the cold start are its own.
int runAll(const QString& program, const QString& sample, const QString& changes, bool xvfb)
{
    int failed = 0;
    // Each mode runs offscreen first. With --xvfb the three sizes then run again on an Xvfb of
    // their pixel size, while ten-thousand runs only offscreen.
    for (const char* mode : {"1920x1080", "3840x2160", "3840x2160@2", "ten-thousand"}) {
        const QStringList arguments{QStringLiteral("--one"), QLatin1String(mode), sample, changes};
        failed += runOne(program, arguments);
        if (!xvfb || QLatin1String(mode) == QLatin1String("ten-thousand"))
            continue;
        const QStringList size =
            QString::fromLatin1(mode).split(QLatin1Char('@')).value(0).split(QLatin1Char('x'));
        XServer server;
        if (!server.start(QSize(size.value(0).toInt(), size.value(1).toInt()))) {
            std::printf("%s: Xvfb did not start (is the xvfb package installed?)\n", mode);
            ++failed;
            continue;
        }
        failed += runOne(program, arguments, &server);
    }
    return failed;
}
} // namespace

int main(int argc, char* argv[])
{
    BoardStartup::returnLargeBuffersToTheSystem();
    QStringList args = [&] {
        QStringList list;
        for (int i = 1; i < argc; ++i)
            list << QString::fromLocal8Bit(argv[i]);
        return list;
    }();
    // --xvfb counts only as the first argument, and --one must then come first among the arguments
    // that remain.
    const bool xvfb = args.value(0) == QLatin1String("--xvfb");
    if (xvfb)
        args.removeFirst();
    const bool one = args.value(0) == QLatin1String("--one");
    const QString mode = one ? args.value(1) : QString();
    const QStringList size = mode.split(QLatin1Char('@')).value(0).split(QLatin1Char('x'));
    const qreal ratio =
        mode.contains(QLatin1Char('@')) ? mode.split(QLatin1Char('@')).value(1).toDouble() : 1;
    // Drawing needs a GUI application, but never a screen; the ratio is the screen's own.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // QT_SCALE_FACTOR is set before QApplication is made, since that is when Qt reads it; a ratio
    // of 2 doubles every logical size.
    if (ratio != 1)
        qputenv("QT_SCALE_FACTOR", QByteArray::number(ratio));
    QApplication app(argc, argv);
    // The sample folder defaults to the program's own folder and the number of changes to 200,
    // read from after "--one MODE" or from the start.
    const QString sample = args.value(one ? 2 : 0, QCoreApplication::applicationDirPath());
    const QString changes = args.value(one ? 3 : 1, QStringLiteral("200"));
    // Without --one, this process only starts the child runs, one or two for each mode.
    if (!one)
        return runAll(QCoreApplication::applicationFilePath(), sample, changes, xvfb);
    const bool tenThousand = mode == QLatin1String("ten-thousand");
    // The ten-thousand run uses a 1920x1080 window.
    const QSize pixels =
        tenThousand ? QSize(1920, 1080) : QSize(size.value(0).toInt(), size.value(1).toInt());
    return measure(sample, pixels, ratio, changes.toInt(), tenThousand);
}
