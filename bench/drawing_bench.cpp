// Prints how long drawing the densest sample slide takes once warm, at the screen sizes the
// board meets, and what the drawing caches hold meanwhile; then what a turned screen adds.
// Usage: brevix-bench-drawing [--no-text-cache] [INSTALL_FOLDER]
#include "BackgroundPainter.h"
#include "BenchContent.h"
#include "BoardDatabase.h"
#include "BoardQueries.h"
#include "BoardState.h"
#include "Clock.h"
#include "DbError.h"
#include "InstallFolder.h"
#include "SlideComposer.h"
#include "SlideDrawer.h"
#include "SlideSurface.h"
#include "TextRunCache.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <limits>

namespace
{
// Reads every slide from an install folder and picks the one that prints the most lines at
// 1920x1080. For each of three screen setups, it times drawing that slide warm, in wall time and
// thread CPU time, and reports what the picture and text-run caches hold. It then times drawing
// every slide in turn, and measures how much an unbounded text-run cache would need for all of
// them. Last, it times the board's SlideDrawer at four rotations and two sizes, each draw reusing
// the previous picture. readConfiguration must succeed before any database is opened. Five untimed
// draws fill the caches before each timed set of fifty.
constexpr int warmUpRuns = 5;
constexpr int timedRuns = 50;

// size is in logical units and ratio scales it to pixels, so 1920x1080 at ratio 2 draws 3840x2160
// pixels.
struct Screen {
    QSize size;
    qreal ratio;
};

// Wall-clock time, and the CPU time of the drawing thread, which other programs on a busy
// machine do not stretch.
struct Times {
    QList<double> wall;
    QList<double> cpu;
};

double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// Each run appends one entry to both lists. The CPU reading brackets step() inside the wall timer,
// so wall time also covers the two clock calls.
template <typename Step> Times timed(int runs, Step step)
{
    Times times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        const double cpuBefore = threadCpuMs();
        step();
        times.cpu << threadCpuMs() - cpuBefore;
        times.wall << timer.nsecsElapsed() / 1e6;
    }
    return times;
}

// An install with no slides throws here, so later code can rely on a non-empty list.
QList<SlideRecord> allSlides(const InstallFolder& folder)
{
    const auto db = BoardDatabase::open(folder);
    QList<SlideRecord> slides;
    for (const auto walk = BoardQueries::openAllSlides(*db); !walk->isEof(); walk->moveNext())
        slides << walk->current();
    if (slides.isEmpty())
        throw DbError(DbError::Kind::NoCurrentRow,
                      QStringLiteral("No slide in %1").arg(folder.databaseFile()));
    return slides;
}

// The slide that prints the most lines, drawn once at the board's usual size to count them.
SlideRecord densestSlide(const QList<SlideRecord>& slides, const Clock& clock)
{
    SlideRecord densest;
    // Starting at -1 lets the first slide win even if it prints nothing. Because the test is
    // strict, a tie keeps the earlier slide.
    qsizetype mostPrinted = -1;
    for (const SlideRecord& slide : slides) {
        // Each candidate gets its own surface and BoardState and no text-run cache, so one slide's
        // count cannot depend on another's.
        SlideSurface surface;
        surface.resize(QSize(1920, 1080));
        BoardState state;
        SlideComposer::fncShowBoard(surface, slide, state, clock);
        if (surface.printed().size() > mostPrinted) {
            mostPrinted = surface.printed().size();
            densest = slide;
        }
    }
    std::printf("densest slide: %s (%lld lines of text)\n", qPrintable(densest.text("SlideName")),
                static_cast<long long>(mostPrinted));
    return densest;
}

// Draws slides the way the board does: each into a fresh surface.
class SlideDrawing
{
public:
    // The clock is held by reference and must outlive the drawing. A null textRuns means drawing
    // without a text-run cache.
    SlideDrawing(const InstallFolder& folder, const Clock& clock, const Screen& screen,
                 TextRunCache* textRuns)
        : m_painter(folder, clock), m_clock(clock), m_screen(screen), m_textRuns(textRuns)
    {
    }

    // The background is painted first and shares its BoardState with the composer. The temperature
    // is fixed at "72", so drawing never waits on a weather lookup.
    void draw(const SlideRecord& slide)
    {
        SlideSurface surface;
        surface.resize(m_screen.size, m_screen.ratio);
        surface.setTextRunCache(m_textRuns);
        BoardState state;
        m_painter.paintSlideBackground(slide, surface, state, [] { return QStringLiteral("72"); });
        SlideComposer::fncShowBoard(surface, slide, state, m_clock);
    }

    // The picture cache belongs to the painter, so it persists across draws of one SlideDrawing.
    const PictureCache& pictures() const { return m_painter.pictureCache(); }

private:
    BackgroundPainter m_painter;
    const Clock& m_clock;
    Screen m_screen;
    TextRunCache* m_textRuns;
};

// Divides by 1048576, one decimal: 5242880 bytes prints "5.0 MB".
QString megabytes(qint64 bytes)
{
    return QString::number(bytes / 1048576.0, 'f', 1) + QStringLiteral(" MB");
}

// The 1.0 percentile is the largest value, printed as max.
void report(const char* what, const Times& times)
{
    std::printf("  %s (%lld runs): p50 %.2f ms, p90 %.2f ms, max %.2f ms; CPU p50 %.2f ms, p90 "
                "%.2f ms, max %.2f ms\n",
                what, static_cast<long long>(times.wall.size()),
                BenchContent::percentile(times.wall, 0.5),
                BenchContent::percentile(times.wall, 0.9),
                BenchContent::percentile(times.wall, 1.0), BenchContent::percentile(times.cpu, 0.5),
                BenchContent::percentile(times.cpu, 0.9), BenchContent::percentile(times.cpu, 1.0));
}

void benchScreen(const InstallFolder& folder, const Clock& clock, const QList<SlideRecord>& slides,
                 const SlideRecord& densest, const Screen& screen, bool textRunCacheOn)
{
    const QSize pixels = screen.size * screen.ratio;
    std::printf("%dx%d@%.0f\n", pixels.width(), pixels.height(), screen.ratio);
    TextRunCache textRuns;
    // textRuns exists even when the cache is off, but it is then never handed to the drawing.
    SlideDrawing drawing(folder, clock, screen, textRunCacheOn ? &textRuns : nullptr);
    for (int i = 0; i < warmUpRuns; ++i)
        drawing.draw(densest);
    report("densest slide, warm", timed(timedRuns, [&] { drawing.draw(densest); }));
    std::printf("  pictures held %s of %s; text runs held %s in %d runs\n",
                qPrintable(megabytes(drawing.pictures().bytesHeld())),
                qPrintable(megabytes(drawing.pictures().budgetBytes())),
                qPrintable(megabytes(textRuns.bytesHeld())), textRuns.runCount());

    // Every slide in turn, as the board shows them: the caches meet the whole loop.
    for (const SlideRecord& slide : slides)
        drawing.draw(slide);
    // Wrapping with % keeps next in range; 50 timed runs over 20 slides go around two and a half
    // times. allSlides guarantees a non-zero divisor.
    qsizetype next = 0;
    report("every slide in turn, after one pass", timed(timedRuns, [&] {
               drawing.draw(slides.at(next));
               next = (next + 1) % slides.size();
           }));
    TextRunCache everyRun;
    // With the largest possible budget this cache keeps every run, so its size is what all slides'
    // lines need, printed beside the bounded cache's budget.
    everyRun.setBudgetBytes(std::numeric_limits<qint64>::max());
    SlideDrawing unbounded(folder, clock, screen, &everyRun);
    for (const SlideRecord& slide : slides)
        unbounded.draw(slide);
    std::printf("  text runs held %s of %s; the large lines of all %lld slides take %s\n",
                qPrintable(megabytes(textRuns.bytesHeld())),
                qPrintable(megabytes(textRuns.budgetBytes())),
                static_cast<long long>(slides.size()), qPrintable(megabytes(everyRun.bytesHeld())));
}
// Through the board's own entry point, each picture drawn on the one before, as the board does.
void benchRotations(const InstallFolder& folder, const Clock& clock, const SlideRecord& densest)
{
    for (const QSize& size : {QSize(1920, 1080), QSize(3840, 2160)}) {
        std::printf("%dx%d turned\n", size.width(), size.height());
        for (const int rotation : {0, 90, 180, 270}) {
            // A new drawer for each rotation keeps one angle's caches from warming the next.
            SlideDrawer drawer(folder, clock);
            SlideRequest request;
            request.slide = densest;
            request.moment = clock.now();
            request.size = size;
            request.rotation = rotation;
            request.temperature = [] { return QStringLiteral("72"); };
            QImage canvas;
            // The canvas is moved into draw and replaced by the picture it returns, so each run
            // draws on the previous run's pixels. The first warm-up starts from an empty image.
            const auto step = [&] {
                canvas = drawer.draw(request, std::move(canvas)).surface.handOnPixels();
            };
            for (int i = 0; i < warmUpRuns; ++i)
                step();
            // The label is kept in a named QByteArray so its text lives while report prints it.
            const QByteArray what = QByteArray::number(rotation) + " degrees";
            report(what.constData(), timed(timedRuns, step));
        }
    }
}
} // namespace

int main(int argc, char* argv[])
{
    // Drawing needs a GUI application, but never a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList arguments = QCoreApplication::arguments().mid(1);
    // removeAll returns how many copies it took out, so any occurrence turns the cache off and
    // leaves only positional arguments. The first of those is the install folder, and the
    // program's own folder is used when there is none.
    const bool textRunCacheOn = !arguments.removeAll(QStringLiteral("--no-text-cache"));
    InstallFolder folder(arguments.value(0, QCoreApplication::applicationDirPath()));
    if (const auto problem = readConfiguration(folder)) {
        std::fprintf(stderr, "brevix-bench-drawing: %s\n", qPrintable(problem->text));
        return 1;
    }
    Clock clock;
    // A DbError from reading or drawing slides ends the bench with its message and exit code 1.
    try {
        const QList<SlideRecord> slides = allSlides(folder);
        const SlideRecord densest = densestSlide(slides, clock);
        std::printf("text run cache: %s\n", textRunCacheOn ? "on" : "off");
        for (const Screen& screen : {Screen{QSize(1920, 1080), 1}, Screen{QSize(3840, 2160), 1},
                                     Screen{QSize(1920, 1080), 2}})
            benchScreen(folder, clock, slides, densest, screen, textRunCacheOn);
        benchRotations(folder, clock, densest);
    } catch (const DbError& error) {
        std::fprintf(stderr, "brevix-bench-drawing: %s\n", qPrintable(error.message()));
        return 1;
    }
    return 0;
}
