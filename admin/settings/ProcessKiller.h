#pragma once

#include <QList>
#include <QString>

// Stops programs by name, the way the admin program stops the board: every process of this
// user whose executable name contains a given text, in any letter case. The name is the one
// of the program file in /proc/PID/exe; what a process says of itself (its argv[0] or
// command name) is never trusted, and a process whose executable cannot be read is left alone.
class ProcessKiller
{
public:
    // The ids of the matching processes of this user, never the calling process itself.
    static QList<qint64> findMatching(const QString& namePart);
    // Sends SIGTERM to every matching process and returns how many were signalled. Each is
    // signalled through a process handle opened before it is judged again, so a process number
    // that was reused meanwhile is never hit. A process that ends while the list is walked is
    // skipped; any other failure is logged.
    static int terminateMatching(const QString& namePart);

private:
    static bool matches(const QString& procEntry, const QString& wanted);
    static bool belongsToThisUser(const QString& procEntry);
    static QString executableName(const QString& procEntry);
    static bool terminate(qint64 pid, const QString& wanted);
};
