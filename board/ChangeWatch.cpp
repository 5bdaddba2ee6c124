#include "ChangeWatch.h"

#include "BoardSync.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

ChangeWatch::ChangeWatch(QObject* parent) : QObject(parent)
{
    m_settle.setSingleShot(true);
    m_settle.setInterval(settleMs);
    connect(&m_settle, &QTimer::timeout, this, [this] {
        emit contentChanged();
        emit heartbeatAsked();
    });
}

void ChangeWatch::follow(BoardSync& sync)
{
    connect(&sync, &BoardSync::finished, this, [this](bool copied) {
        if (copied)
            emit contentChanged();
    });
    connect(&sync, &BoardSync::heartbeatAsked, this, &ChangeWatch::heartbeatAsked);
}

void ChangeWatch::watchFile(const QString& file)
{
    m_files = {file, file + QStringLiteral("-wal")};
    // The folder tells of files that appear, are replaced or go.
    m_watcher.addPath(QFileInfo(file).absolutePath());
    watchAgain();
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, [this](const QString& path) {
        const bool replaced = watchAgain();
        // SQLite run as root hands its -wal file to the database's owner at every open: a
        // change of owner or rights alone is no write, and reading it again would open again.
        const FileStamp now = stampOf(path);
        if (!replaced && now == m_seen.value(path))
            return;
        m_seen.insert(path, now);
        m_settle.start();
    });
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, [this] {
        // Other files in the folder (a log) are no change of the database.
        if (watchAgain())
            m_settle.start();
    });
}

quint64 ChangeWatch::fileId(const QString& path)
{
    struct stat status;
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? quint64(status.st_ino) : 0;
}

ChangeWatch::FileStamp ChangeWatch::stampOf(const QString& path)
{
    struct stat status;
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return {};
    // A commit changes the head of either file (the database's change counter, the log's
    // checkpoint number and salts), also where size and time stay, as on a coarse clock.
    QFile file(path);
    const QByteArray head = file.open(QIODevice::ReadOnly) ? file.read(headBytes) : QByteArray();
    return {quint64(status.st_ino), qint64(status.st_size),
            qint64(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec, head};
}

bool ChangeWatch::watchAgain()
{
    bool taken = false;
    for (const QString& file : m_files) {
        const quint64 id = fileId(file);
        const bool watched = m_watcher.files().contains(file);
        if (watched && m_seen.value(file).id == id)
            continue;
        if (watched)
            m_watcher.removePath(file);
        if (id != 0 && m_watcher.addPath(file)) {
            m_seen.insert(file, stampOf(file));
            taken = true;
        }
    }
    return taken;
}
