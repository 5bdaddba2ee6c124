#pragma once

#include "BoardHeartbeats.h"
#include "RepeatingFailureLog.h"

#include <QObject>
#include <QThread>
#include <QTimer>
#include <functional>
#include <memory>

class BoardDatabase;
class Clock;

// Writes the board's heartbeat over its Boards row once a minute, and at once when the admin
// program asked for a fresh one, never holding up the slides: the row is written on another
// thread, either the one given with its connection there (a board on a server writes through
// its sync's connection) or a thread of its own with a connection it opens (a single PC).
// The heartbeat itself is gathered on the GUI thread, where the picture on screen lives.
class HeartbeatWriter : public QObject
{
    Q_OBJECT
public:
    static constexpr int intervalMs = 60 * 1000;
    // The first heartbeat waits for the first slide to be up.
    static constexpr int firstBeatDelayMs = 3000;

    using Snapshot = std::function<BoardHeartbeat()>;
    // Called on the writing thread; throws DbError.
    using Connection = std::function<BoardDatabase&()>;
    using Opener = std::function<std::unique_ptr<BoardDatabase>()>;

    // Writes on thread, which must outlive the writer, through connection.
    HeartbeatWriter(Snapshot snapshot, QThread& thread, Connection connection, const Clock& clock,
                    QObject* parent = nullptr);
    // Writes on a thread of its own, through a connection opened there when first needed and
    // again after a failure.
    HeartbeatWriter(Snapshot snapshot, Opener opener, const Clock& clock,
                    QObject* parent = nullptr);
    ~HeartbeatWriter() override;

    // The first heartbeat shortly, then one a minute.
    void start();
    // Gathers a heartbeat now and writes it; returns at once.
    void beat();

signals:
    // After every write, whether it reached the database or not.
    void written(bool ok);

public slots:
    // Reads whether the admin program asked for a fresh heartbeat since the last write, and
    // then writes one; returns at once.
    void checkAsked();

private:
    HeartbeatWriter(Snapshot snapshot, const Clock& clock, QObject* parent);
    void write(const BoardHeartbeat& heartbeat);
    void answerAsk();

    Snapshot m_snapshot;
    QTimer m_timer;
    std::unique_ptr<QThread> m_ownThread;
    // Lives on the writing thread: the work is queued to it.
    QObject m_worker;
    // Used on the writing thread only, as is everything below.
    Connection m_connection;
    Opener m_opener;
    std::unique_ptr<BoardDatabase> m_ownDb;
    RepeatingFailureLog m_log;
    QString m_name;
    QDateTime m_answeredAsk;
    QByteArray m_lastThumbnail;
    bool m_thumbnailWritten = false;
};
