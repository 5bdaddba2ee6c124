#pragma once

#include <QLockFile>
#include <QString>

// Holds a lock file for the life of the program; a second program that finds it held ends.
// A lock left by a program that died is taken over.
class SingleInstance
{
public:
    explicit SingleInstance(const QString& lockFile);
    // The lock file of the board in the user's runtime folder.
    static QString boardLockFile();
    bool tryLock();

private:
    QLockFile m_lock;
};
