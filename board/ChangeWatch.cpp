#include "ChangeWatch.h"

#include "BoardSync.h"

#include <QFileInfo>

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

bool ChangeWatch::watchAgain()
{
    const QStringList watched = m_watcher.files();
    bool taken = false;
    for (const QString& file : m_files) {
        if (!watched.contains(file) && QFileInfo::exists(file))
            taken = m_watcher.addPath(file) || taken;
    }
    return taken;
}
