#pragma once

#include "DisplayPower.h"

#include <QObject>
#include <QString>
#include <memory>
#include <optional>

// The TV off (standby) and on over HDMI-CEC, through cec-client of Debian's cec-utils. Made only
// where cec-client is installed; it asks once whether an adapter is present and does nothing
// without one. Every call runs in its own process, so the window never waits on the bus.
class CecDisplayPower : public QObject, public DisplayPower
{
    Q_OBJECT
public:
    // Null without cec-client.
    static std::unique_ptr<CecDisplayPower> ifInstalled();

    void turnOff() override;
    void turnOn() override;

private:
    explicit CecDisplayPower(const QString& program);
    void probed(const QString& listing);
    void send(const QString& command);
    void run(const QString& command);

    QString m_program;
    // Unknown until the probe answers; a command asked before then waits for it.
    std::optional<bool> m_adapter;
    QString m_waiting;
};
