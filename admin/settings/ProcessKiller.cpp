#include "ProcessKiller.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <climits>
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
const QString procRoot = QStringLiteral("/proc");

bool isProcessId(const QString& entry)
{
    bool number = false;
    return entry.toLongLong(&number) > 0 && number;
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
} // namespace

QList<qint64> ProcessKiller::findMatching(const QString& namePart)
{
    const QString wanted = namePart.toLower();
    const qint64 self = ::getpid();
    QList<qint64> found;
    const QStringList entries = QDir(procRoot).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        if (!isProcessId(entry) || entry.toLongLong() == self)
            continue;
        const QString procEntry = procRoot + QLatin1Char('/') + entry;
        if (!belongsToThisUser(procEntry))
            continue;
        const QString name = executableName(procEntry);
        if (!name.isEmpty() && name.contains(wanted))
            found << entry.toLongLong();
    }
    return found;
}

int ProcessKiller::terminateMatching(const QString& namePart)
{
    int signalled = 0;
    for (const qint64 pid : findMatching(namePart))
        if (::kill(static_cast<pid_t>(pid), SIGTERM) == 0)
            ++signalled;
    return signalled;
}

bool ProcessKiller::belongsToThisUser(const QString& procEntry)
{
    qint64 uid = realUidFromStatus(procEntry);
    if (uid < 0)
        uid = ownerOf(procEntry);
    return uid >= 0 && uid == static_cast<qint64>(::getuid());
}

// Trimmed and lower-cased, ready for the substring test; empty when nothing can be read.
QString ProcessKiller::executableName(const QString& procEntry)
{
    QString name = nameFromExeLink(procEntry);
    if (name.isEmpty())
        name = nameFromCommandLine(procEntry);
    return name.trimmed().toLower();
}

// The link names the program file; another user's processes refuse to show it.
QString ProcessKiller::nameFromExeLink(const QString& procEntry)
{
    const QByteArray link = QFile::encodeName(procEntry + QStringLiteral("/exe"));
    char target[PATH_MAX];
    const ssize_t length = ::readlink(link.constData(), target, sizeof target);
    if (length <= 0)
        return QString();
    return QFileInfo(QFile::decodeName(QByteArray(target, length))).fileName();
}

// argv[0] is the text up to the first NUL of the command line; kernel threads have none.
QString ProcessKiller::nameFromCommandLine(const QString& procEntry)
{
    QFile cmdline(procEntry + QStringLiteral("/cmdline"));
    if (!cmdline.open(QIODevice::ReadOnly))
        return QString();
    QByteArray argv0 = cmdline.readAll();
    const qsizetype end = argv0.indexOf('\0');
    if (end >= 0)
        argv0.truncate(end);
    return argv0.isEmpty() ? QString() : QFileInfo(QFile::decodeName(argv0)).fileName();
}
