#include "BoardStartup.h"
#include "Clock.h"
#include "InstallFolder.h"
#include "StopSignals.h"
#include "WidgetPrompts.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    StopSignals::catchFromNow();
    BoardStartup::returnLargeBuffersToTheSystem();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Board-Brevix"));
    WidgetPrompts prompts;
    Clock clock;
    return BoardStartup::run(InstallFolder::ofRunningProgram(), prompts, clock);
}
