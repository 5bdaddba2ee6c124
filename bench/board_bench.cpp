// Prints how long the board takes to prepare and draw a slide, how much CPU it uses while a
// slide stands, and its memory. Usage: brevix-bench-board [INSTALL_FOLDER] [WIDTHxHEIGHT]
#include "Clock.h"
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
} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const InstallFolder folder(argc > 1 ? QString::fromLocal8Bit(argv[1])
                                        : QCoreApplication::applicationDirPath());
    QSize size(1920, 1080);
    if (argc > 2) {
        const QStringList parts = QString::fromLatin1(argv[2]).split(QLatin1Char('x'));
        size = QSize(parts.value(0).toInt(), parts.value(1).toInt());
    }

    SlideSurface surface;
    surface.resize(size);
    Clock clock;
    SlideCycle cycle(folder, surface, clock);
    cycle.openConnection();
    cycle.openDaySlides();
    cycle.fncLoadBoard();

    // First pass: every background is decoded once.
    const int slides = 5;
    for (int i = 0; i < slides * 2; ++i)
        cycle.timer2Tick();

    QList<double> times;
    for (int i = 0; i < slides * 40; ++i) {
        QElapsedTimer timer;
        timer.start();
        cycle.timer2Tick();
        times << timer.nsecsElapsed() / 1e6;
    }
    std::printf("surface %dx%d, %lld slide changes after a warm-up pass\n", size.width(),
                size.height(), static_cast<long long>(times.size()));
    std::printf("prepare and draw a slide: median %.2f ms, 90%% %.2f ms, max %.2f ms\n",
                percentile(times, 0.5), percentile(times, 0.9), percentile(times, 1.0));

    // A slide standing: the board should sleep until its timer.
    cycle.timer2().start(60000);
    const double cpuBefore = cpuSeconds();
    QTimer::singleShot(3000, &app, &QCoreApplication::quit);
    QApplication::exec();
    std::printf("CPU while a slide stands for 3 s: %.1f ms\n", (cpuSeconds() - cpuBefore) * 1000);

    std::printf("resident memory: now %s, peak %s\n", qPrintable(statusField("VmRSS:")),
                qPrintable(statusField("VmHWM:")));
    return 0;
}
