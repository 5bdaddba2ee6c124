#include "BoardSync.h"

#include "BoardHeartbeats.h"
#include "Clock.h"
#include "DbError.h"
#include "Logging.h"
#include "OfflineCopy.h"

#include <QSysInfo>

BoardSync::BoardSync(const ServerAddress& server, const InstallFolder& folder,
                     const QString& boardName, const Clock& clock, QObject* parent)
    : QObject(parent), m_boardName(boardName), m_clock(clock),
      m_copy(std::make_unique<OfflineCopy>(server, folder, boardName)),
      m_refreshLog(lcDb(),
                   QStringLiteral("Refreshing the offline copy from database %1 on %2:%3")
                       .arg(server.name, server.host)
                       .arg(server.port),
                   clock),
      m_heartbeatLog(lcDb(), QStringLiteral("Writing the board's heartbeat"), clock)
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

void BoardSync::request(const QString& shownSlide)
{
    const QMutexLocker locked(&m_requestGuard);
    m_shownSlide = shownSlide;
    if (m_queued)
        return;
    m_queued = true;
    QMetaObject::invokeMethod(
        &m_worker, [this] { run(); }, Qt::QueuedConnection);
}

void BoardSync::run()
{
    QString shownSlide;
    {
        const QMutexLocker locked(&m_requestGuard);
        m_queued = false;
        shownSlide = m_shownSlide;
    }
    bool copied = false;
    try {
        copied = m_copy->refresh();
        m_refreshLog.cleared();
        writeHeartbeat(shownSlide);
    } catch (const DbError& error) {
        m_refreshLog.failed(error.describe());
    }
    emit finished(copied);
}

void BoardSync::writeHeartbeat(const QString& shownSlide)
{
    const QDateTime now = m_clock.now();
    if (m_lastHeartbeat.isValid() && m_lastHeartbeat.msecsTo(now) >= 0 &&
        m_lastHeartbeat.msecsTo(now) < heartbeatIntervalMs)
        return;
    try {
        BoardHeartbeats::record(m_copy->server(),
                                {m_boardName, QSysInfo::machineHostName(),
                                 QStringLiteral(BREVIX_VERSION), now, shownSlide});
        m_lastHeartbeat = now;
        m_heartbeatLog.cleared();
    } catch (const DbError& error) {
        m_heartbeatLog.failed(error.describe());
    }
}
