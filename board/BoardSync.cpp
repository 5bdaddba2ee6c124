#include "BoardSync.h"

#include "DbError.h"
#include "Logging.h"
#include "OfflineCopy.h"

BoardSync::BoardSync(const ServerAddress& server, const InstallFolder& folder,
                     const QString& boardName, const Clock& clock, QObject* parent)
    : QObject(parent), m_copy(std::make_unique<OfflineCopy>(server, folder, boardName)),
      m_refreshLog(lcDb(),
                   QStringLiteral("Refreshing the offline copy from database %1 on %2:%3")
                       .arg(server.name, server.host)
                       .arg(server.port),
                   clock)
{
    m_thread.setObjectName(QStringLiteral("BoardSync"));
    m_worker.moveToThread(&m_thread);
    m_thread.start();
}

BoardSync::~BoardSync()
{
    // The connections go on the thread that made them.
    QMetaObject::invokeMethod(
        &m_worker, [this] { m_copy.reset(); }, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
}

void BoardSync::request()
{
    const QMutexLocker locked(&m_requestGuard);
    if (m_queued)
        return;
    m_queued = true;
    QMetaObject::invokeMethod(
        &m_worker, [this] { run(); }, Qt::QueuedConnection);
}

void BoardSync::run()
{
    {
        const QMutexLocker locked(&m_requestGuard);
        m_queued = false;
    }
    bool copied = false;
    try {
        copied = m_copy->refresh();
        m_refreshLog.cleared();
    } catch (const DbError& error) {
        m_refreshLog.failed(error.describe());
    }
    emit finished(copied);
}

BoardDatabase& BoardSync::server()
{
    return m_copy->server();
}
