#pragma once

#include "InstallFolder.h"
#include "RepeatingFailureLog.h"
#include "ServerAddress.h"

#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QSqlDriver>
#include <QThread>
#include <QTimer>
#include <memory>

class BoardDatabase;
class Clock;
class OfflineCopy;

// Keeps a board on a server up to date without ever holding up its slides: refreshes the
// offline copy the board reads, on a thread of its own with its own connections; the board's
// heartbeat is written on that thread too (HeartbeatWriter). While the server cannot be
// reached the board goes on with its copy; the log says so when it starts, at most once a
// minute while it lasts, and when the server is back.
//
// Its server connection listens for the server's notifications: a content change refreshes
// the copy within moments, a burst of saves once; the once-a-pass request stays the fallback
// for a connection that dropped until a later refresh connects and listens again.
class BoardSync : public QObject
{
    Q_OBJECT
public:
    // A content notification refreshes this long after the last of a burst.
    static constexpr int settleMs = 150;

    BoardSync(const ServerAddress& server, const InstallFolder& folder, const QString& boardName,
              const Clock& clock, QObject* parent = nullptr);
    ~BoardSync() override;

    // Asks for a refresh and returns at once. Asked again before it started, it runs once; asked
    // while it runs, it runs once more afterwards, so no change is missed.
    void request();
    // The thread the work runs on, and the server connection for use on it only.
    QThread& workThread() { return m_thread; }
    BoardDatabase& server();

signals:
    // After every refresh asked for, whether it reached the server or not.
    void finished(bool copied);
    // The admin program asked every board for a fresh heartbeat.
    void heartbeatAsked();

private:
    // With m_requestGuard held.
    void queueRun();
    void run();
    // On m_thread; throws DbError.
    bool refresh();
    // Refreshes, and subscribes when not listening (any longer); throws DbError.
    bool refreshAndListen();
    // Subscribes the server connection to the changes when it is not (any longer); true when
    // it subscribed now.
    bool subscribe();
    void notified(const QString& channel);

    QThread m_thread;
    // Lives on m_thread: the work is queued to it.
    QObject m_worker;
    // Child of m_worker: runs on m_thread.
    QTimer* m_settle;
    // Used on m_thread only, as are the logs.
    std::unique_ptr<OfflineCopy> m_copy;
    RepeatingFailureLog m_refreshLog;
    RepeatingFailureLog m_listenLog;
    bool m_listening = false;
    // The driver whose notifications reach the worker: one connection per driver, kept when a
    // connection is opened again on it.
    QPointer<QSqlDriver> m_listenedDriver;
    QMutex m_requestGuard;
    bool m_queued = false;
};
