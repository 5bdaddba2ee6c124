#pragma once

#include <QLockFile>
#include <QString>
#include <optional>

// Holds a lock file for the life of the program; a second program that finds it held ends.
// A lock whose holder is gone is taken over at once: one left by a process that died, one
// written before a reboot, and one written under another host name (the runtime folder is this
// machine's own, so that is this machine under an earlier name).
class SingleInstance
{
public:
    explicit SingleInstance(const QString& lockFile);
    // The lock file of the board in the user's runtime folder.
    static QString boardLockFile();
    bool tryLock();

private:
    // Who holds the lock file, for the log; nothing when there is no lock file.
    std::optional<QString> describeHolder() const;
    // Removes a lock that Qt keeps although its holder is gone.
    bool removeAbandonedLock();

    QLockFile m_lock;
};
