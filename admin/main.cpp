#include "AdminProgram.h"
#include "AnnouncementsCommandLine.h"
#include "Clock.h"
#include "DataFolder.h"
#include "DatabaseCreation.h"
#include "DisplayCheck.h"
#include "ItemsCommandLine.h"
#include "Logging.h"
#include "ServerTransfer.h"
#include "WidgetPrompts.h"

#include <QApplication>
#include <QTextStream>
#include <QTimer>

namespace
{
// Ends the program once the event loop runs, also when asked before it has started.
void endProgram(int code)
{
    QTimer::singleShot(0, [code] { QApplication::exit(code); });
}

// The command-line modes say on the terminal why the data folder cannot be used.
std::optional<InstallFolder> commandLineFolder()
{
    const DataFolder data = DataFolder::ofRunningProgram();
    if (const auto problem = data.prepare()) {
        QTextStream(stderr) << problem->text << Qt::endl;
        return std::nullopt;
    }
    return data.folder();
}
} // namespace

// For set-up scripts: no window, the outcome on the terminal and in the exit status.
int createDatabase(int argc, char* argv[])
{
    const QCoreApplication app(argc, argv);
    const auto folder = commandLineFolder();
    if (!folder)
        return 1;
    const auto outcome = DatabaseCreation::setUp(*folder);
    QTextStream(outcome.ready ? stdout : stderr) << outcome.message << Qt::endl;
    return outcome.ready ? 0 : 1;
}

// For a shop that grows into a chain: its file onto the server, the outcome on the terminal.
int copyToServer(int argc, char* argv[])
{
    const QCoreApplication app(argc, argv);
    const auto folder = commandLineFolder();
    if (!folder)
        return 1;
    const auto outcome = ServerTransfer::copyToServer(*folder);
    QTextStream(outcome.copied ? stdout : stderr) << outcome.message << Qt::endl;
    return outcome.copied ? 0 : 1;
}

// For scripts: the menu items to or from a spreadsheet's file, without a window.
int itemsCommand(int argc, char* argv[])
{
    const QCoreApplication app(argc, argv);
    const auto folder = commandLineFolder();
    if (!folder)
        return ItemsCommandLine::DatabaseFailed;
    QTextStream out(stdout);
    QTextStream err(stderr);
    return ItemsCommandLine::run(QCoreApplication::arguments().mid(1), *folder, out, err);
}

// For scripts: an announcement put up, or all of them cleared, without a window.
int announcementsCommand(int argc, char* argv[])
{
    const QCoreApplication app(argc, argv);
    const auto folder = commandLineFolder();
    if (!folder)
        return AnnouncementsCommandLine::DatabaseFailed;
    QTextStream out(stdout);
    QTextStream err(stderr);
    return AnnouncementsCommandLine::run(QCoreApplication::arguments().mid(1), *folder,
                                         Clock::wall(), out, err);
}

int main(int argc, char* argv[])
{
    if (argc == 2 && qstrcmp(argv[1], "--create-database") == 0)
        return createDatabase(argc, argv);
    if (argc == 2 && qstrcmp(argv[1], "--copy-to-server") == 0)
        return copyToServer(argc, argv);
    if (argc >= 2 && ItemsCommandLine::isCommand(QString::fromLocal8Bit(argv[1])))
        return itemsCommand(argc, argv);
    if (argc >= 2 && AnnouncementsCommandLine::isCommand(QString::fromLocal8Bit(argv[1])))
        return announcementsCommand(argc, argv);
    if (!DisplayCheck::hasDisplay(QStringLiteral("Admin-Brevix"), argc, argv, lcAdmin()))
        return 1;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Admin-Brevix"));
    WidgetPrompts prompts;
    const DataFolder data = DataFolder::ofRunningProgram();
    if (const auto problem = data.prepare()) {
        prompts.message(problem->text, problem->title, Prompts::Icon::Critical);
        return 1;
    }
    Clock clock;
    AdminProgram program(prompts, clock, endProgram);
    if (const std::optional<int> exitCode = program.start(data.folder()))
        return *exitCode;
    return QApplication::exec();
}
