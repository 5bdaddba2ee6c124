/*
 * Starts the board: catches stop signals, checks for a display, builds the application, prepares
 * the data folder, then returns the start-up run's status.
 */
#include "BoardStartup.h"
#include "Clock.h"
#include "DataFolder.h"
#include "DisplayCheck.h"
#include "Logging.h"
#include "StopSignals.h"
#include "WidgetPrompts.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    StopSignals::catchFromNow();
    BoardStartup::returnLargeBuffersToTheSystem();
    if (!DisplayCheck::hasDisplay(QStringLiteral("Board-Brevix"), argc, argv, lcBoard()))
        return 1;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Board-Brevix"));
    WidgetPrompts prompts;
    const DataFolder data = DataFolder::ofRunningProgram();
    // A data folder that cannot be prepared is reported, and the program ends with status 1.
    if (const auto problem = data.prepare()) {
        prompts.message(problem->text, problem->title, Prompts::Icon::Critical);
        return 1;
    }
    Clock clock;
    return BoardStartup::run(data.folder(), prompts, clock);
}
