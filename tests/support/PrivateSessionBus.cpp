/*
 * Starts a dbus-daemon of its own, reads the address it prints as its first output line and
 * connects to it under the fixed name; the destructor disconnects, then stops the daemon, killing
 * it if it has not ended within 5 seconds.
 */
#include "PrivateSessionBus.h"

#include <QDBusConnection>

PrivateSessionBus::PrivateSessionBus()
{
    m_daemon.start(QStringLiteral("dbus-daemon"),
                   {QStringLiteral("--session"), QStringLiteral("--nofork"),
                    QStringLiteral("--print-address=1")});
    if (!m_daemon.waitForStarted(5000))
        return;
    while (!m_daemon.canReadLine() && m_daemon.waitForReadyRead(5000)) {
    }
    m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
    QDBusConnection::connectToBus(m_address, QLatin1String(connectionName));
}

PrivateSessionBus::~PrivateSessionBus()
{
    QDBusConnection::disconnectFromBus(QLatin1String(connectionName));
    m_daemon.terminate();
    if (!m_daemon.waitForFinished(5000))
        m_daemon.kill();
}
