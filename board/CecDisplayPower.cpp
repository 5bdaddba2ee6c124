/*
 * Switches the TV to standby or on by running cec-client in a separate process for each command.
 * The constructor starts one probe run with -l, and its listing decides whether an adapter is
 * present. Until the probe answers, send keeps only the latest command; probed then runs it or
 * drops it. Each child process deletes itself through deleteLater once it finishes or fails to
 * start.
 */
#include "CecDisplayPower.h"

#include "Logging.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

std::unique_ptr<CecDisplayPower> CecDisplayPower::ifInstalled()
{
    // An empty path means cec-client is not on the search path, so callers get null and no probe
    // is started.
    const QString program = QStandardPaths::findExecutable(QStringLiteral("cec-client"));
    if (program.isEmpty())
        return nullptr;
    return std::unique_ptr<CecDisplayPower>(new CecDisplayPower(program));
}

CecDisplayPower::CecDisplayPower(const QString& program) : m_program(program)
{
    auto* probe = new QProcess(this);
    connect(probe, &QProcess::finished, this, [this, probe] {
        probed(QString::fromLocal8Bit(probe->readAllStandardOutput()));
        probe->deleteLater();
    });
    // Only a failure to start is handled here; a probe that did start reports through finished
    // above.
    connect(probe, &QProcess::errorOccurred, this, [this, probe](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        qCWarning(lcBoard).noquote()
            << "HDMI-CEC: cec-client did not start:" << probe->errorString();
        // An empty listing counts as no adapter, so any waiting command is dropped.
        probed(QString());
        probe->deleteLater();
    });
    probe->start(m_program, {QStringLiteral("-l")});
}

void CecDisplayPower::probed(const QString& listing)
{
    static const QRegularExpression found(QStringLiteral("Found devices: (\\d+)"));
    const QRegularExpressionMatch match = found.match(listing);
    // For example, "Found devices: 1" sets true, while "Found devices: 0" or a listing without
    // that line sets false; after this, send never holds a command again.
    m_adapter = match.hasMatch() && match.captured(1).toInt() > 0;
    qCInfo(lcBoard) << "HDMI-CEC:"
                    << (*m_adapter ? "an adapter is present; the TV follows the screen on times"
                                   : "no adapter found; the TV is not switched over HDMI");
    if (!m_waiting.isEmpty())
        send(m_waiting);
    m_waiting.clear();
}

void CecDisplayPower::turnOff()
{
    send(QStringLiteral("standby 0"));
}

void CecDisplayPower::turnOn()
{
    send(QStringLiteral("on 0"));
}

void CecDisplayPower::send(const QString& command)
{
    // While the probe is out, a newer command replaces the older one: off followed by on leaves
    // only on.
    if (!m_adapter)
        m_waiting = command; // the later one of two counts
    else if (*m_adapter)
        run(command);
}

void CecDisplayPower::run(const QString& command)
{
    auto* process = new QProcess(this);
    connect(process, &QProcess::finished, this,
            [process, command](int exitCode, QProcess::ExitStatus status) {
                if (status != QProcess::NormalExit || exitCode != 0)
                    qCWarning(lcBoard).noquote()
                        << "HDMI-CEC:" << command << "failed:" << process->errorString()
                        << QString::fromLocal8Bit(process->readAllStandardError()).trimmed();
                else
                    qCInfo(lcBoard).noquote() << "HDMI-CEC:" << command << "sent";
                process->deleteLater();
            });
    connect(process, &QProcess::errorOccurred, this,
            [process, command](QProcess::ProcessError error) {
                if (error != QProcess::FailedToStart)
                    return;
                qCWarning(lcBoard).noquote()
                    << "HDMI-CEC:" << command << "failed:" << process->errorString();
                process->deleteLater();
            });
    // Single command mode: it sends what stdin says and ends.
    process->start(m_program, {QStringLiteral("-s"), QStringLiteral("-d"), QStringLiteral("1")});
    // The command is written right after start; closing the write channel gives cec-client end of
    // input after its single line.
    process->write(command.toLatin1() + '\n');
    process->closeWriteChannel();
}
