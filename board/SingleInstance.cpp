#include "SingleInstance.h"

#include "Logging.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QSysInfo>

namespace
{
// Qt judges a holder on this host by its process; it never judges one on another host name, and
// it keeps a lock that names our own process id (a board restarted under the id it had before).
bool holderIsGone(qint64 pid, const QString& hostName)
{
    return hostName != QSysInfo::machineHostName() || pid == QCoreApplication::applicationPid();
}
} // namespace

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
    // Read first: Qt removes the lock of a dead holder on this host without a word.
    const std::optional<QString> previousHolder = describeHolder();
    if (!m_lock.tryLock(0)) {
        if (m_lock.error() != QLockFile::LockFailedError) {
            qCWarning(lcBoard) << "Cannot create the lock file" << m_lock.fileName()
                               << (m_lock.error() == QLockFile::PermissionError
                                       ? "(permission denied)"
                                       : "(unknown error)");
            return false;
        }
        if (!removeAbandonedLock() || !m_lock.tryLock(0))
            return false;
    }
    if (previousHolder)
        qCInfo(lcBoard).noquote() << "Took over the lock file" << m_lock.fileName() << "left by"
                                  << *previousHolder;
    return true;
}

std::optional<QString> SingleInstance::describeHolder() const
{
    if (!QFileInfo::exists(m_lock.fileName()))
        return std::nullopt;
    qint64 pid = 0;
    QString hostName;
    if (!m_lock.getLockInfo(&pid, &hostName, nullptr))
        return QStringLiteral("an unreadable lock");
    return QStringLiteral("process %1 on host %2").arg(pid).arg(hostName);
}

bool SingleInstance::removeAbandonedLock()
{
    // Two boards starting together must not both remove the lock the other just made.
    QLockFile removing(m_lock.fileName() + QStringLiteral(".rmlock"));
    if (!removing.tryLock(0))
        return false;
    qint64 pid = 0;
    QString hostName;
    // An unreadable lock is one cut short while being written.
    if (m_lock.getLockInfo(&pid, &hostName, nullptr) && !holderIsGone(pid, hostName))
        return false;
    // Refused while a living holder keeps the file locked, whatever the file says.
    return m_lock.removeStaleLockFile();
}
