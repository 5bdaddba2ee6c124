// Prints how long the board takes to read its slide list from a large database, where half of
// the slides are outside their showing window and the walk passes over them.
// Usage: brevix-bench-day-list [SLIDES]
#include "BoardDatabase.h"
#include "BoardQueries.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace
{
// Builds a fresh database in a temporary folder and fills it with numbered slides, every
// odd-numbered one limited to a 06:00 to 11:00 window. It then times the board's day list at 20:00
// against a walk over every slide unfiltered. All inserts run in one transaction between BEGIN and
// COMMIT, and they must finish before the timing loop starts. Each of the 15 runs opens its own
// cursors, so every figure includes opening from scratch. The day-list timer is not restarted
// before the walk, so each walk time includes the opening.
void addSlides(BoardDatabase& db, int count)
{
    db.run(QStringLiteral("BEGIN"));
    for (int i = 0; i < count; ++i) {
        // Every other slide shows only in the morning.
        const bool morning = i % 2 == 1;
        // Names are padded to five digits, so slide 42 becomes "Slide 00042". Only the morning
        // slides get a start and end time.
        db.run(QStringLiteral("INSERT INTO BoardSlides (SlideName, SlideSpeed, SlideType, "
                              "SlideHasDateOnlyDate, Section1HeaderText, Section1BodyText, "
                              "SlideStartTime, SlideEndTime) VALUES (?, '8', 'Single', 0, "
                              "'Soups', 'Tomato\r\nLentil', ?, ?)"),
               {QStringLiteral("Slide %1").arg(i, 5, 10, QLatin1Char('0')),
                morning ? QStringLiteral("06:00") : QString(),
                morning ? QStringLiteral("11:00") : QString()});
    }
    db.run(QStringLiteral("COMMIT"));
}

// Takes the list by value so the sort leaves the caller's list alone, then picks the element at
// size / 2: with 15 runs that is index 7, the eighth smallest. It needs at least one value.
double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}
} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    // A count that is not a number reads as 0 and is raised to 1, so "abc" benches a single slide.
    const int count = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 10000;
    QTemporaryDir folder;
    auto db = BoardDatabase::create(folder.filePath(QStringLiteral("BrevixDB.mdb")));
    addSlides(*db, count);

    // 20:00 lies after the morning slides' 11:00 end, so their rows are the ones the day-list walk
    // passes over.
    const QDateTime evening(QDate(2026, 3, 4), QTime(20, 0));
    QList<double> openTimes, walkTimes, allTimes;
    int shown = 0;
    for (int run = 0; run < 15; ++run) {
        QElapsedTimer timer;
        timer.start();
        auto list = BoardQueries::openDaySlides(*db, evening);
        openTimes << timer.nsecsElapsed() / 1e6;
        shown = 0;
        // shown is reset on every run, so the printed figure is the count from the last run only.
        for (; !list->isEof(); list->moveNext())
            ++shown;
        walkTimes << timer.nsecsElapsed() / 1e6;

        timer.restart();
        // The cursor lives only in the for statement, and the timer is restarted first, so this
        // figure excludes the day list.
        for (auto all = BoardQueries::openAllSlides(*db); !all->isEof(); all->moveNext()) {
        }
        allTimes << timer.nsecsElapsed() / 1e6;
    }
    std::printf("%d slides, %d in their window at 20:00\n", count, shown);
    std::printf("  opening the list (to its first slide): median %.2f ms\n", median(openTimes));
    std::printf("  opening and walking the whole list: median %.2f ms\n", median(walkTimes));
    std::printf("  for comparison, walking every slide unfiltered: median %.2f ms\n",
                median(allTimes));
    return 0;
}
