// Prints how the programs fare with 10,000 slides: the slide manager's opening and one step of
// its navigation buttons, and the board's day list (opening it and walking it whole, as the
// list reload does). Works on a copy of the sample install beside the program.
// Usage: brevix-bench-ten-thousand [SLIDES]
#include "AdminSession.h"
#include "BenchContent.h"
#include "BoardDatabase.h"
#include "BoardQueries.h"
#include "Clock.h"
#include "InstallFolder.h"
#include "Settings.h"
#include "SilentPrompts.h"
#include "SlideManagerWindow.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace
{
// Copies the database, default board picture and background pictures of the install beside the
// program into a temporary folder. It then grows the slide count and points the weather address at
// a loopback port. With that install it times the slide manager's opening and 500 clicks each of
// its next and previous buttons. It then times the board's day list for the current moment over 15
// runs, opened and then walked whole. The seeding connection is closed before the session opens,
// and the window must be loaded and shown before its buttons are clicked.
bool copyInstall(const InstallFolder& from, const QString& to)
{
    // The backgrounds path is made first because mkpath also creates the install folder itself,
    // which the two file copies then need.
    const QString backgrounds = QDir(to).filePath(QStringLiteral("backgrounds"));
    if (!QDir().mkpath(backgrounds) ||
        !QFile::copy(from.databaseFile(), QDir(to).filePath(QStringLiteral("BrevixDB.mdb"))) ||
        !QFile::copy(from.defaultBoardFile(),
                     QDir(to).filePath(QStringLiteral("DefaultBoard.jpg"))))
        return false;
    const QDir pictures(from.backgroundsFolder());
    // Only plain files are copied; a picture that fails to copy does not change the result.
    for (const QString& name : pictures.entryList(QDir::Files))
        QFile::copy(pictures.filePath(name), QDir(backgrounds).filePath(name));
    return true;
}

// With 500 steps, p99 sits among the five slowest clicks.
void printSpread(const char* what, const QList<double>& times)
{
    std::printf("  %s: p50 %.2f ms, p99 %.2f ms, max %.2f ms (%lld steps)\n", what,
                BenchContent::percentile(times, 0.5), BenchContent::percentile(times, 0.99),
                BenchContent::percentile(times, 1.0), qlonglong(times.size()));
}

// Only the click is timed: the clicked handlers run inside click(). Events left queued are
// processed after the reading, so they do not count toward the step.
QList<double> timeSteps(QPushButton* button, int steps)
{
    QList<double> times;
    for (int i = 0; i < steps; ++i) {
        QElapsedTimer timer;
        timer.start();
        button->click();
        times << timer.nsecsElapsed() / 1e6;
        QCoreApplication::processEvents();
    }
    return times;
}
} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // A non-numeric count reads as 0 and is raised to 1; the default is 10,000 slides.
    const int count = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 10000;
    QTemporaryDir folder;
    if (!copyInstall(InstallFolder::ofRunningProgram(), folder.path())) {
        std::fprintf(stderr, "The sample install beside the program cannot be copied.\n");
        return 1;
    }
    const InstallFolder install(folder.path());
    {
        // This connection lives only in the block, so it is closed before the session opens the
        // database.
        auto db = BoardDatabase::open(install);
        BenchContent::growSlides(*db, count);
        // The preview's temperature comes from a port on loopback where nothing listens: the
        // bench reaches nothing beyond the machine.
        Settings(db.get()).write(QStringLiteral("WeatherSiteAddress"),
                                 QStringLiteral("http://127.0.0.1:1"));
    }
    std::printf("%d slides\n", count);

    SilentPrompts prompts;
    Clock clock;
    QElapsedTimer timer;
    // Opening covers making the session and window, loading, showing and one pass of pending
    // events.
    timer.start();
    AdminSession session(install);
    SlideManagerWindow window(session, prompts, clock);
    window.load();
    window.show();
    QCoreApplication::processEvents();
    std::printf("Slide manager\n  open (window made, list read, first slide shown): %.1f ms\n",
                timer.nsecsElapsed() / 1e6);
    printSpread("next", timeSteps(window.controls().cmdMoveNext, 500));
    printSpread("previous", timeSteps(window.controls().cmdMovePrevious, 500));

    // A connection separate from the window's session is used for the day list.
    auto db = BoardDatabase::open(install);
    // The moment is the real current time, so which slides fall in their window depends on when
    // the bench runs.
    const QDateTime moment = clock.now();
    QList<double> openTimes, walkTimes;
    for (int run = 0; run < 15; ++run) {
        // Restarted only before opening, so each walk time includes that run's opening.
        timer.restart();
        auto list = BoardQueries::openDaySlides(*db, moment);
        openTimes << timer.nsecsElapsed() / 1e6;
        for (; !list->isEof(); list->moveNext()) {
        }
        walkTimes << timer.nsecsElapsed() / 1e6;
    }
    std::printf("Board day list\n  open (to its first slide): median %.2f ms, max %.2f ms\n",
                BenchContent::percentile(openTimes, 0.5), BenchContent::percentile(openTimes, 1.0));
    std::printf("  open and walk whole (the list reload): median %.2f ms, max %.2f ms\n",
                BenchContent::percentile(walkTimes, 0.5), BenchContent::percentile(walkTimes, 1.0));
    return 0;
}
