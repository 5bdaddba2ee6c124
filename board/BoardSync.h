#pragma once

#include "InstallFolder.h"
#include "RepeatingFailureLog.h"
#include "ServerAddress.h"

#include <QMutex>
#include <QObject>
#include <QThread>
#include <memory>

class BoardDatabase;
class Clock;
class OfflineCopy;

// Keeps a board on a server up to date without ever holding up its slides: refreshes the
// offline copy the board reads, on a thread of its own with its own connections; the board's
// heartbeat is written on that thread too (HeartbeatWriter). While the server cannot be
// reached the board goes on with its copy; the log says so when it starts, at most once a
// minute while it lasts, and when the server is back.
class BoardSync : public QObject
{
    Q_OBJECT
public:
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

private:
    void run();
    QThread m_thread;
    // Lives on m_thread: the work is queued to it.
    QObject m_worker;
    // Used on m_thread only, as is the log.
    std::unique_ptr<OfflineCopy> m_copy;
    RepeatingFailureLog m_refreshLog;
    QMutex m_requestGuard;
    bool m_queued = false;
};
