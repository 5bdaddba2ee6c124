#include "BoardStartup.h"

#include "BoardDatabase.h"
#include "BoardWindow.h"
#include "Logging.h"
#include "Prompts.h"
#include "ScreenSaverInhibitor.h"
#include "SingleInstance.h"
#include "SlideJobs.h"
#include "StopSignals.h"

#include <QApplication>
#include <malloc.h>
#include <unistd.h>

namespace BoardStartup
{

void returnLargeBuffersToTheSystem()
{
    mallopt(M_MMAP_THRESHOLD, 1024 * 1024);
}

namespace
{
bool holdsUsableCopy(const InstallFolder& folder)
{
    try {
        SlideJobs::openDatabase(folder);
        return true;
    } catch (const DbError&) {
        return false;
    }
}

// A Brevix.conf that cannot be used (its line is logged) leaves a board with a usable local
// file showing that, as a board of its own: a dark screen helps no shop. Without one the board
// ends with the message.
std::optional<InstallProblem> unusableConfiguration(InstallFolder& folder)
{
    auto problem = readConfiguration(folder);
    if (!problem || !holdsUsableCopy(folder))
        return problem;
    qCWarning(lcBoard).noquote() << "Brevix.conf cannot be used: the board goes on with"
                                 << folder.databaseFile()
                                 << "as a board of its own, without a server";
    return std::nullopt;
}

// A box may stand over a black screen with nobody to close it: what it says is in the log too.
std::optional<InstallProblem> logged(std::optional<InstallProblem> problem)
{
    if (problem)
        qCCritical(lcBoard).noquote() << problem->title + QStringLiteral(": ") + problem->text;
    return problem;
}

// The box's words on the board's own screen, which stays to look for the file again.
QString waitingMessage(const InstallProblem& problem)
{
    QString text = problem.text;
    text.replace(QStringLiteral("This application will now close."),
                 QStringLiteral("The board looks for it again every 10 seconds."));
    return problem.title + QLatin1Char('\n') + text;
}
} // namespace

bool someoneCanAnswer(const QByteArray& invocationId, bool stdinIsTerminal)
{
    return invocationId.isEmpty() && stdinIsTerminal;
}

std::unique_ptr<BoardWindow> start(InstallFolder folder, Prompts& prompts, const Clock& clock,
                                   SingleInstance& instance, int& exitCode, bool someoneCanAnswer)
{
    auto problem = unusableConfiguration(folder);
    if (!problem)
        problem = logged(missingDriverProblem(folder.config()));
    // A box nobody can close ends the board, and its unit starts the same box again.
    const bool waitForDatabase = !problem && !someoneCanAnswer && lacksDatabase(folder);
    if (waitForDatabase)
        logged(missingDatabaseProblem());
    if (!problem)
        problem =
            logged(waitForDatabase ? firstPictureProblem(folder) : firstFolderProblem(folder));
    if (problem) {
        prompts.message(problem->text, problem->title, Prompts::Icon::Critical);
        exitCode = 1;
        return nullptr;
    }
    if (!instance.tryLock()) {
        exitCode = 0; // another board is showing already
        return nullptr;
    }
    auto window = std::make_unique<BoardWindow>(folder, prompts, clock);
    if (waitForDatabase)
        window->cycle().setFallbackMessage(waitingMessage(missingDatabaseProblem()));
    if (!window->load()) {
        exitCode = 1;
        return nullptr;
    }
    exitCode = 0;
    return window;
}

int run(const InstallFolder& folder, Prompts& prompts, const Clock& clock)
{
    // Declared in this order so they end in reverse: the window (and with it the database
    // connection) first, the lock file last.
    SingleInstance instance(SingleInstance::boardLockFile());
    StopSignals stopSignals;
    int exitCode = 0;
    const std::unique_ptr<BoardWindow> window =
        start(folder, prompts, clock, instance, exitCode,
              someoneCanAnswer(qgetenv("INVOCATION_ID"), isatty(STDIN_FILENO)));
    // A signal during the load step is read here, before the window shows.
    if (stopSignals.stopRequested())
        return 0;
    if (!window)
        return exitCode;
    ScreenSaverInhibitor inhibitor(QDBusConnection::sessionBus());
    ScreenSleep& sleep = window->screenSleep();
    inhibitor.setHeld(!sleep.isAsleep());
    QObject::connect(&sleep, &ScreenSleep::asleepChanged, &inhibitor,
                     [&inhibitor](bool asleep) { inhibitor.setHeld(!asleep); });
    window->showFullScreen();
    if (stopSignals.stopRequested())
        return 0;
    return QApplication::exec();
}

} // namespace BoardStartup
