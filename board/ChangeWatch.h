#pragma once

#include <QByteArray>
#include <QFileSystemWatcher>
#include <QHash>
#include <QObject>
#include <QStringList>
#include <QTimer>

class BoardSync;

// Tells the board, on its GUI thread, that what it shows changed or that it is asked for a
// heartbeat. In a chain a copy that brought changes says so, and the server's heartbeat
// notifications pass on. On a single PC the admin program writes the database file (in WAL
// mode its -wal file) that the board reads: a write there is both, once for a burst.
class ChangeWatch : public QObject
{
    Q_OBJECT
public:
    // A burst of writes is told this long after its last one.
    static constexpr int settleMs = 150;

    explicit ChangeWatch(QObject* parent = nullptr);

    void follow(BoardSync& sync);
    void watchFile(const QString& file);

signals:
    // A change reached the board's local database.
    void contentChanged();
    void heartbeatAsked();

private:
    // What tells a write: the file a path names (0 for none), its size, its last write and its
    // first bytes.
    struct FileStamp {
        quint64 id = 0;
        qint64 size = -1;
        qint64 modifiedNs = 0;
        QByteArray head;
        bool operator==(const FileStamp& other) const
        {
            return id == other.id && size == other.size && modifiedNs == other.modifiedNs &&
                   head == other.head;
        }
    };
    static constexpr qint64 headBytes = 100;
    static FileStamp stampOf(const QString& path);
    // The file a path names now; 0 for none.
    static quint64 fileId(const QString& path);
    // A file replaced or made later is watched again; true when one was taken up.
    bool watchAgain();

    QFileSystemWatcher m_watcher;
    QTimer m_settle;
    QStringList m_files;
    // Each file as last seen, to tell a write from a change of owner or rights; its id is the
    // file the path named when it was taken up, so a file renamed over it while another
    // connection holds the old one open is taken up in its stead.
    QHash<QString, FileStamp> m_seen;
};
