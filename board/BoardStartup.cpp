#include "BoardStartup.h"

#include "BoardWindow.h"
#include "Prompts.h"
#include "ScreenSaverInhibitor.h"
#include "SingleInstance.h"
#include "StopSignals.h"

#include <QApplication>
#include <malloc.h>

namespace BoardStartup
{

void returnLargeBuffersToTheSystem()
{
    mallopt(M_MMAP_THRESHOLD, 1024 * 1024);
}

std::unique_ptr<BoardWindow> start(InstallFolder folder, Prompts& prompts, const Clock& clock,
                                   SingleInstance& instance, int& exitCode)
{
    if (const auto problem = firstInstallProblem(folder)) {
        prompts.message(problem->text, problem->title, Prompts::Icon::Critical);
        exitCode = 1;
        return nullptr;
    }
    if (!instance.tryLock()) {
        exitCode = 0; // another board is showing already
        return nullptr;
    }
    auto window = std::make_unique<BoardWindow>(folder, prompts, clock);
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
    const StopSignals stopSignals;
    int exitCode = 0;
    const std::unique_ptr<BoardWindow> window = start(folder, prompts, clock, instance, exitCode);
    if (!window)
        return stopSignals.stopRequested() ? 0 : exitCode;
    const ScreenSaverInhibitor inhibitor(QDBusConnection::sessionBus());
    window->showFullScreen();
    if (stopSignals.stopRequested())
        return 0;
    return QApplication::exec();
}

} // namespace BoardStartup
