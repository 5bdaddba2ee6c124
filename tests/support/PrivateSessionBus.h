#pragma once

#include <QProcess>
#include <QString>

// A session bus of the test's own (dbus-daemon), so nothing reaches the desktop's bus.
class PrivateSessionBus
{
public:
    static constexpr const char* connectionName = "private-session-bus";

    PrivateSessionBus();
    ~PrivateSessionBus();
    PrivateSessionBus(const PrivateSessionBus&) = delete;
    PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;

    // Empty when the daemon did not start.
    QString address() const { return m_address; }

private:
    QProcess m_daemon;
    QString m_address;
};
