#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>

class Clock;
class InstallFolder;

// Announcements without a window, for scripts: "--announce TEXT [--header TEXT] [--boards
// NAMES] [--minutes N]" and "--clear-announcements". What was done goes to out, what went wrong
// to err, and the exit code says which.
namespace AnnouncementsCommandLine
{
enum ExitCode {
    Done = 0,
    // The database could not be opened or written.
    DatabaseFailed = 1,
    // The command line was refused; nothing was written.
    BadInput = 2,
};

// How long an announcement stands when --minutes does not say.
constexpr int defaultMinutes = 60;

// Whether the program's first argument asks for one of these commands.
bool isCommand(const QString& argument);
// Runs the command (arguments after the program's name) on the folder's database, as its
// Brevix.conf names it.
int run(const QStringList& arguments, InstallFolder folder, const Clock& clock, QTextStream& out,
        QTextStream& err);
} // namespace AnnouncementsCommandLine
