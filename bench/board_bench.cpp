// Prints how long the board takes to prepare and draw its slides, how much CPU it uses while a
// slide stands, and its memory.
// Usage: brevix-bench-board [INSTALL_FOLDER] [WIDTHxHEIGHT[@RATIO]]
#include "Clock.h"
#include "DbError.h"
#include "InstallFolder.h"
#include "SlideCycle.h"
#include "SlideSurface.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <sys/resource.h>

namespace
{
QString statusField(const char* name)
{
    QFile status(QStringLiteral("/proc/self/status"));
    status.open(QIODevice::ReadOnly);
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(name))
            return QString::fromLatin1(line.mid(int(qstrlen(name)))).simplified();
    return QStringLiteral("?");
}

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double percentile(QList<double> values, double p)
{
    std::sort(values.begin(), values.end());
    return values.at(std::min<qsizetype>(values.size() - 1, qsizetype(p * values.size())));
}

template <typename Step> QList<double> timed(int runs, Step step)
{
    QList<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        step();
        times << timer.nsecsElapsed() / 1e6;
    }
    return times;
}

void report(const char* what, const QList<double>& times)
{
    std::printf("  %s: median %.2f ms, 90%% %.2f ms, max %.2f ms (%lld runs)\n", what,
                percentile(times, 0.5), percentile(times, 0.9), percentile(times, 1.0),
                static_cast<long long>(times.size()));
}
} // namespace

int main(int argc, char* argv[])
{
    // Drawing needs a GUI application, but never a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const InstallFolder folder(argc > 1 ? QString::fromLocal8Bit(argv[1])
                                        : QCoreApplication::applicationDirPath());
    QSize size(1920, 1080);
    qreal ratio = 1;
    if (argc > 2) {
        const QStringList sizeAndRatio = QString::fromLatin1(argv[2]).split(QLatin1Char('@'));
        const QStringList parts = sizeAndRatio.at(0).split(QLatin1Char('x'));
        size = QSize(parts.value(0).toInt(), parts.value(1).toInt());
        ratio = sizeAndRatio.value(1, QStringLiteral("1")).toDouble();
    }

    SlideSurface surface;
    surface.resize(size / ratio, ratio);
    Clock clock;
    SlideCycle cycle(folder, surface, clock);
    cycle.setTemperatureSource([] { return QStringLiteral("72"); });
    try {
        cycle.openConnection();
        cycle.openDaySlides();
    } catch (const DbError& error) {
        std::fprintf(stderr, "brevix-bench-board: %s\n", qPrintable(error.message()));
        return 1;
    }
    cycle.fncLoadBoard();
    if (surface.printed().isEmpty()) {
        std::fprintf(stderr, "brevix-bench-board: no slide to draw today in %s\n",
                     qPrintable(folder.path()));
        return 1;
    }
    std::printf("picture %dx%d pixels (device pixel ratio %.0f)\n", size.width(), size.height(),
                ratio);

    // A warm-up pass decodes every background once and finds the slide with the most text.
    const QString firstHeader = surface.printed().first().text;
    int slides = 1;
    int mostPrinted = int(surface.printed().size());
    for (cycle.timer2Tick(); surface.printed().first().text != firstHeader; cycle.timer2Tick()) {
        ++slides;
        mostPrinted = std::max(mostPrinted, int(surface.printed().size()));
    }
    report("slide change over whole passes", timed(slides * 20, [&] { cycle.timer2Tick(); }));

    // Back to the densest slide; redrawing it keeps its background cached.
    while (surface.printed().size() != mostPrinted)
        cycle.timer2Tick();
    report(
        qPrintable(QStringLiteral("densest slide (%1 lines of text) drawn again").arg(mostPrinted)),
        timed(100, [&] { cycle.fncLoadBoard(); }));

    // A slide standing: the board should sleep until its timer.
    cycle.timer2().start(60000);
    const double cpuBefore = cpuSeconds();
    QTimer::singleShot(3000, &app, &QCoreApplication::quit);
    QApplication::exec();
    std::printf("  CPU while a slide stands for 3 s: %.1f ms\n", (cpuSeconds() - cpuBefore) * 1000);
    std::printf("  resident memory: now %s, peak %s\n", qPrintable(statusField("VmRSS:")),
                qPrintable(statusField("VmHWM:")));
    return 0;
}
