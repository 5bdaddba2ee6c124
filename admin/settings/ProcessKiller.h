#pragma once

#include <QList>
#include <QString>

// Stops programs by name, the way the admin program stops the board: every process of this
// user whose executable name contains a given text, in any letter case. Reads /proc.
class ProcessKiller
{
public:
    // The ids of the matching processes of this user, never the calling process itself. A
    // process that cannot be read is left out.
    static QList<qint64> findMatching(const QString& namePart);
    // Sends SIGTERM to every matching process and returns how many were signalled. Every
    // failure is skipped silently: a process may end or refuse while the list is walked.
    static int terminateMatching(const QString& namePart);

private:
    static bool belongsToThisUser(const QString& procEntry);
    static QString executableName(const QString& procEntry);
    static QString nameFromExeLink(const QString& procEntry);
    static QString nameFromCommandLine(const QString& procEntry);
};
