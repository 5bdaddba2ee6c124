#include "SingleInstance.h"

#include <QDir>
#include <QStandardPaths>

SingleInstance::SingleInstance(const QString& lockFile) : m_lock(lockFile)
{
    // Never stale by age: the board runs for months. A dead owner is still detected.
    m_lock.setStaleLockTime(0);
}

QString SingleInstance::boardLockFile()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return folder + QStringLiteral("/Board-Brevix.lock");
}

bool SingleInstance::tryLock()
{
    return m_lock.tryLock(0);
}
