#include "ProcessKiller.h"

#include "Logging.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#ifndef SYS_pidfd_open
#define SYS_pidfd_open 434
#endif
#ifndef SYS_pidfd_send_signal
#define SYS_pidfd_send_signal 424
#endif

namespace
{
const QString procRoot = QStringLiteral("/proc");

bool isProcessId(const QString& entry)
{
    bool number = false;
    return entry.toLongLong(&number) > 0 && number;
}

QString procEntryOf(qint64 pid)
{
    return procRoot + QLatin1Char('/') + QString::number(pid);
}

// The real user id from the "Uid:" line of /proc/PID/status; -1 when it cannot be read.
qint64 realUidFromStatus(const QString& procEntry)
{
    QFile status(procEntry + QStringLiteral("/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (!line.startsWith("Uid:"))
            continue;
        const QList<QByteArray> ids = line.mid(4).simplified().split(' ');
        bool number = false;
        const qint64 uid = ids.value(0).toLongLong(&number);
        return number ? uid : -1;
    }
    return -1;
}

qint64 ownerOf(const QString& path)
{
    struct stat info {
    };
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return -1;
    return info.st_uid;
}

// A process that ended meanwhile needs no stopping; anything else is worth a line.
void logUnlessEnded(qint64 pid, const char* what)
{
    const int error = errno;
    if (error != ESRCH)
        qCWarning(lcAdmin).noquote() << "ProcessKiller::terminate: process" << pid << what << ":"
                                     << QString::fromLocal8Bit(std::strerror(error));
}

bool signalThrough(int handle, qint64 pid)
{
    if (::syscall(SYS_pidfd_send_signal, handle, SIGTERM, nullptr, 0) == 0)
        return true;
    logUnlessEnded(pid, "was not sent SIGTERM");
    return false;
}
} // namespace

QList<qint64> ProcessKiller::findMatching(const QString& namePart)
{
    const QString wanted = namePart.toLower();
    const qint64 self = ::getpid();
    QList<qint64> found;
    const QStringList entries = QDir(procRoot).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        if (isProcessId(entry) && entry.toLongLong() != self &&
            matches(procEntryOf(entry.toLongLong()), wanted))
            found << entry.toLongLong();
    }
    return found;
}

int ProcessKiller::terminateMatching(const QString& namePart)
{
    const QString wanted = namePart.toLower();
    int signalled = 0;
    for (const qint64 pid : findMatching(namePart))
        if (terminate(pid, wanted))
            ++signalled;
    return signalled;
}

bool ProcessKiller::matches(const QString& procEntry, const QString& wanted)
{
    if (!belongsToThisUser(procEntry))
        return false;
    const QString name = executableName(procEntry);
    return !name.isEmpty() && name.contains(wanted);
}

bool ProcessKiller::belongsToThisUser(const QString& procEntry)
{
    qint64 uid = realUidFromStatus(procEntry);
    if (uid < 0)
        uid = ownerOf(procEntry);
    return uid >= 0 && uid == static_cast<qint64>(::getuid());
}

// The file name the exe link points to, lower-cased; empty when it cannot be read (another
// user's process, a kernel thread, a process that has ended).
QString ProcessKiller::executableName(const QString& procEntry)
{
    const QByteArray link = QFile::encodeName(procEntry + QStringLiteral("/exe"));
    char target[PATH_MAX];
    const ssize_t length = ::readlink(link.constData(), target, sizeof target);
    if (length <= 0)
        return QString();
    return QFileInfo(QFile::decodeName(QByteArray(target, length))).fileName().toLower();
}

// The handle is opened first and the process judged again after: if the number now belongs to
// another program, the second look sees that program and nothing is sent.
bool ProcessKiller::terminate(qint64 pid, const QString& wanted)
{
    const int handle = int(::syscall(SYS_pidfd_open, pid_t(pid), 0));
    if (handle < 0) {
        logUnlessEnded(pid, "cannot be held for stopping");
        return false;
    }
    const bool sent = matches(procEntryOf(pid), wanted) && signalThrough(handle, pid);
    ::close(handle);
    return sent;
}
