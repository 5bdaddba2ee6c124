#include "BoardSync.h"

#include "BoardDatabase.h"
#include "DbError.h"
#include "Logging.h"
#include "OfflineCopy.h"
#include "engine/PostgresDialect.h"

#include <QSqlDriver>
#include <QSqlError>

BoardSync::BoardSync(const ServerAddress& server, const InstallFolder& folder,
                     const QString& boardName, const Clock& clock, QObject* parent)
    : QObject(parent), m_copy(std::make_unique<OfflineCopy>(server, folder, boardName)),
      m_refreshLog(lcDb(),
                   QStringLiteral("Refreshing the offline copy from database %1 on %2:%3")
                       .arg(server.name, server.host)
                       .arg(server.port),
                   clock),
      m_listenLog(lcDb(), QStringLiteral("Listening for the server's changes"), clock)
{
    m_thread.setObjectName(QStringLiteral("BoardSync"));
    m_settle = new QTimer(&m_worker);
    m_settle->setSingleShot(true);
    m_settle->setInterval(settleMs);
    connect(m_settle, &QTimer::timeout, &m_worker, [this] {
        const QMutexLocker locked(&m_requestGuard);
        queueRun();
    });
    m_worker.moveToThread(&m_thread);
    m_thread.start();
}

BoardSync::~BoardSync()
{
    // The connections go on the thread that made them.
    QMetaObject::invokeMethod(
        &m_worker,
        [this] {
            m_settle->stop();
            m_copy.reset();
        },
        Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
}

void BoardSync::request()
{
    const QMutexLocker locked(&m_requestGuard);
    queueRun();
}

void BoardSync::queueRun()
{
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
        copied = refresh();
        m_refreshLog.cleared();
    } catch (const DbError& error) {
        m_refreshLog.failed(error.describe());
    }
    emit finished(copied);
}

bool BoardSync::refresh()
{
    if (m_listening) {
        try {
            return refreshAndListen();
        } catch (const DbError& error) {
            // The listening connection is gone (a server restart): tried once more on a fresh
            // one at once, so the change it may have missed waits for no further pass.
            m_listening = false;
            m_listenLog.failed(error.describe());
        }
    }
    return refreshAndListen();
}

bool BoardSync::refreshAndListen()
{
    const bool copied = m_copy->refresh();
    // A change committed between the look and the subscription sends nothing: looked at again.
    if (subscribe())
        return m_copy->refresh() || copied;
    return copied;
}

bool BoardSync::subscribe()
{
    QSqlDriver* driver = m_copy->server().connection().driver();
    const QStringList channels{PostgresDialect::contentChannel(),
                               PostgresDialect::heartbeatChannel()};
    if (m_listening && driver->subscribedToNotifications().size() == channels.size())
        return false;
    // A connection opened again after a restart holds no subscriptions of the one before.
    if (m_listening)
        m_listenLog.failed(QStringLiteral("the server ended the connection"));
    m_listening = false;
    for (const QString& channel : channels) {
        // One subscribed before a failure of the other stays so; asked for again it would fail.
        if (driver->subscribedToNotifications().contains(channel))
            continue;
        if (!driver->subscribeToNotification(channel)) {
            m_listenLog.failed(driver->lastError().text());
            return false;
        }
    }
    if (m_listenedDriver != driver) {
        connect(driver, &QSqlDriver::notification, &m_worker,
                [this](const QString& channel) { notified(channel); });
        m_listenedDriver = driver;
    }
    m_listening = true;
    m_listenLog.cleared();
    return true;
}

void BoardSync::notified(const QString& channel)
{
    if (channel == PostgresDialect::heartbeatChannel())
        emit heartbeatAsked();
    else
        m_settle->start();
}

BoardDatabase& BoardSync::server()
{
    return m_copy->server();
}
