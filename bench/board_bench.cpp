// Prints how quickly the board changes slides and how much memory it holds, at 1920x1080,
// 3840x2160 and 3840x2160 with device pixel ratio 2, each in a process of its own, all while
// the weather site hangs; and the start and list reload with 10,000 slides.
// Usage: brevix-bench-board [INSTALL_FOLDER] [CHANGES]
#include "BenchContent.h"
#include "BoardDatabase.h"
#include "BoardSchema.h"
#include "BoardStartup.h"
#include "BoardWindow.h"
#include "Clock.h"
#include "WidgetPrompts.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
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
    const QByteArray afterName = stat.readAll().split(')').last();
    const double startTicks = afterName.simplified().split(' ').value(19).toDouble();
    const double now = uptime.readAll().split(' ').value(0).toDouble();
    return now - startTicks / double(sysconf(_SC_CLK_TCK));
}

// A weather site that takes every connection and never answers.
struct HangingSite {
    QTcpServer server;
    QList<QTcpSocket*> held;
    HangingSite()
    {
        QObject::connect(&server, &QTcpServer::newConnection, &server, [this] {
            while (QTcpSocket* socket = server.nextPendingConnection())
                held << socket;
        });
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

// One board window in this process, driven tick by tick.
int measure(const QString& sample, const QSize& size, qreal ratio, int changes, bool tenThousand)
{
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
    window.setGeometry(QRect(QPoint(0, 0), size / ratio));
    window.show();
    while (!presented)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    firstOnScreen = secondsSinceStart();

    QList<double> tickToScreen, prepare, reload;
    if (tenThousand) {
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
            while (!cycle.hasNextReady())
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            prepare << ahead.nsecsElapsed() / 1e6;
            presented = false;
            tick.start();
            cycle.timer2Tick();
            while (!presented)
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            tickToScreen << tickToScreenMs;
        }
    }
    std::printf("%s\n",
                qPrintable(QStringLiteral("%1x%2@%3%4: first slide on screen %5 s after "
                                          "start")
                               .arg(size.width())
                               .arg(size.height())
                               .arg(ratio)
                               .arg(tenThousand ? QStringLiteral(", 10,000 slides") : QString())
                               .arg(firstOnScreen, 0, 'f', 3)));
    if (tenThousand) {
        std::printf("  list reload (%lld): %s\n", static_cast<long long>(reload.size()),
                    qPrintable(spread(reload)));
    } else {
        std::printf("  tick to repainted window (%lld changes): %s\n",
                    static_cast<long long>(tickToScreen.size()), qPrintable(spread(tickToScreen)));
        std::printf("  next slide prepared ahead: %s\n", qPrintable(spread(prepare)));
    }
    std::printf("  resident memory %lld kB, peak %lld kB\n",
                static_cast<long long>(BenchContent::statusKb("VmRSS")),
                static_cast<long long>(BenchContent::statusKb("VmHWM")));
    std::fflush(stdout);
    return 0;
}

// Each figure in a fresh process, so memory and the cold start are its own.
int runAll(const QString& program, const QString& sample, const QString& changes)
{
    int failed = 0;
    for (const char* mode : {"1920x1080", "3840x2160", "3840x2160@2", "ten-thousand"}) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(program, {QStringLiteral("--one"), QLatin1String(mode), sample, changes});
        child.waitForFinished(-1);
        failed += child.exitCode() != 0;
    }
    return failed;
}
} // namespace

int main(int argc, char* argv[])
{
    BoardStartup::returnLargeBuffersToTheSystem();
    const QStringList args = [&] {
        QStringList list;
        for (int i = 1; i < argc; ++i)
            list << QString::fromLocal8Bit(argv[i]);
        return list;
    }();
    const bool one = args.value(0) == QLatin1String("--one");
    const QString mode = one ? args.value(1) : QString();
    const QStringList size = mode.split(QLatin1Char('@')).value(0).split(QLatin1Char('x'));
    const qreal ratio =
        mode.contains(QLatin1Char('@')) ? mode.split(QLatin1Char('@')).value(1).toDouble() : 1;
    // Drawing needs a GUI application, but never a screen; the ratio is the screen's own.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (ratio != 1)
        qputenv("QT_SCALE_FACTOR", QByteArray::number(ratio));
    QApplication app(argc, argv);
    const QString sample = args.value(one ? 2 : 0, QCoreApplication::applicationDirPath());
    const QString changes = args.value(one ? 3 : 1, QStringLiteral("200"));
    if (!one)
        return runAll(QCoreApplication::applicationFilePath(), sample, changes);
    const bool tenThousand = mode == QLatin1String("ten-thousand");
    const QSize pixels =
        tenThousand ? QSize(1920, 1080) : QSize(size.value(0).toInt(), size.value(1).toInt());
    return measure(sample, pixels, ratio, changes.toInt(), tenThousand);
}
