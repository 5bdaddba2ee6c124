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
#include "Prompts.h"
#include "Settings.h"
#include "SlideManagerWindow.h"
#include "engine/SqlDialect.h"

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
// The bench asks nobody anything.
class SilentPrompts : public Prompts
{
public:
    Answer message(const QString&, const QString&, Icon, Buttons, const QStringList&) override
    {
        return Answer::Ok;
    }
    std::optional<QColor> color(const QColor&) override { return std::nullopt; }
    std::optional<QString> input(const QString&, const QString&, const QString&) override
    {
        return std::nullopt;
    }
    QStringList openFiles(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFile(const QString&, const QString&, const QString&) override { return {}; }
    void openUrl(const QUrl&) override {}
    bool startDetached(const QString&, const QStringList&) override { return false; }
};

bool copyInstall(const InstallFolder& from, const QString& to)
{
    const QString backgrounds = QDir(to).filePath(QStringLiteral("backgrounds"));
    if (!QDir().mkpath(backgrounds) ||
        !QFile::copy(from.databaseFile(), QDir(to).filePath(QStringLiteral("BrevixDB.mdb"))) ||
        !QFile::copy(from.defaultBoardFile(),
                     QDir(to).filePath(QStringLiteral("DefaultBoard.jpg"))))
        return false;
    const QDir pictures(from.backgroundsFolder());
    for (const QString& name : pictures.entryList(QDir::Files))
        QFile::copy(pictures.filePath(name), QDir(backgrounds).filePath(name));
    return true;
}

// Copies the sample slides, renamed, until there are count of them.
void growSlides(BoardDatabase& db, int count)
{
    QStringList columns;
    for (QSqlQuery info = db.run(db.dialect().columnNames(QStringLiteral("BoardSlides")));
         info.next();)
        if (info.value(0).toString() != QLatin1String("ID") &&
            info.value(0).toString() != QLatin1String("SlideName"))
            columns << info.value(0).toString();
    const QString list = columns.join(QStringLiteral(", "));
    QList<qint64> samples;
    for (QSqlQuery ids = db.run(QStringLiteral("SELECT ID FROM BoardSlides")); ids.next();)
        samples << ids.value(0).toLongLong();
    db.run(QStringLiteral("BEGIN"));
    for (qint64 n = BoardQueries::countSlides(db); n < count; ++n)
        db.run(QStringLiteral("INSERT INTO BoardSlides (SlideName, %1) SELECT SlideName || ' ' || "
                              "?, %1 FROM BoardSlides WHERE ID = ?")
                   .arg(list),
               {QString::number(n), samples.at(n % samples.size())});
    db.run(QStringLiteral("COMMIT"));
}

void printSpread(const char* what, const QList<double>& times)
{
    std::printf("  %s: p50 %.2f ms, p99 %.2f ms, max %.2f ms (%lld steps)\n", what,
                BenchContent::percentile(times, 0.5), BenchContent::percentile(times, 0.99),
                BenchContent::percentile(times, 1.0), qlonglong(times.size()));
}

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
    const int count = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 10000;
    QTemporaryDir folder;
    if (!copyInstall(InstallFolder::ofRunningProgram(), folder.path())) {
        std::fprintf(stderr, "The sample install beside the program cannot be copied.\n");
        return 1;
    }
    const InstallFolder install(folder.path());
    {
        auto db = BoardDatabase::open(install);
        growSlides(*db, count);
        // The preview's temperature comes from a port on loopback where nothing listens: the
        // bench reaches nothing beyond the machine.
        Settings(db.get()).write(QStringLiteral("WeatherSiteAddress"),
                                 QStringLiteral("http://127.0.0.1:1"));
    }
    std::printf("%d slides\n", count);

    SilentPrompts prompts;
    Clock clock;
    QElapsedTimer timer;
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

    auto db = BoardDatabase::open(install);
    const QDateTime moment = clock.now();
    QList<double> openTimes, walkTimes;
    for (int run = 0; run < 15; ++run) {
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
