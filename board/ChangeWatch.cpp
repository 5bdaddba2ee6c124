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
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, [this] {
        watchAgain();
        m_settle.start();
    });
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, [this] {
        // Other files in the folder (a log) are no change of the database.
        if (watchAgain())
            m_settle.start();
    });
}

namespace
{
// The file a path names now; 0 for none.
quint64 fileId(const QString& path)
{
    struct stat status;
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return 0;
    return quint64(status.st_ino);
}
} // namespace

bool ChangeWatch::watchAgain()
{
    bool taken = false;
    for (const QString& file : m_files) {
        const quint64 id = fileId(file);
        const bool watched = m_watcher.files().contains(file);
        if (watched && m_watchedIds.value(file) == id)
            continue;
        if (watched)
            m_watcher.removePath(file);
        if (id != 0 && m_watcher.addPath(file)) {
            m_watchedIds.insert(file, id);
            taken = true;
        }
    }
    return taken;
}
