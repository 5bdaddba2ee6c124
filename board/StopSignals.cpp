#include "StopSignals.h"

#include "Logging.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace
{
constexpr int stopSignals[] = {SIGTERM, SIGINT, SIGHUP};

// The handler can reach only globals; they live as long as the process, so a signal in its
// last moments still finds them.
int socketEnds[2] = {-1, -1};

const char* signalName(int signal)
{
    switch (signal) {
    case SIGTERM:
        return "SIGTERM";
    case SIGINT:
        return "SIGINT";
    case SIGHUP:
        return "SIGHUP";
    default:
        return "an unknown signal";
    }
}

} // namespace

void StopSignals::catchFromNow()
{
    if (socketEnds[0] >= 0)
        return;
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, socketEnds) != 0) {
        socketEnds[0] = socketEnds[1] = -1;
        qCWarning(lcBoard) << "Stop signals: cannot create the signal socket:"
                           << qt_error_string(errno) << "- SIGTERM ends the board at once";
        return;
    }
    struct sigaction action = {};
    action.sa_handler = &StopSignals::handle;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigset_t blocked;
    sigemptyset(&blocked);
    for (const int signal : stopSignals) {
        sigaction(signal, &action, nullptr);
        sigaddset(&blocked, signal);
    }
    // A launcher may hand them on blocked; the board must still hear them.
    sigprocmask(SIG_UNBLOCK, &blocked, nullptr);
}

StopSignals::StopSignals(QObject* parent) : QObject(parent)
{
    catchFromNow();
    if (socketEnds[1] < 0)
        return;
    m_notifier = new QSocketNotifier(socketEnds[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &StopSignals::readSignal);
}

bool StopSignals::stopRequested()
{
    readSignal();
    return m_stopRequested;
}

void StopSignals::handle(int signal)
{
    // Only async-signal-safe calls here; errno belongs to the interrupted code.
    const int savedErrno = errno;
    const char number = char(signal);
    [[maybe_unused]] const ssize_t written = ::write(socketEnds[0], &number, 1);
    errno = savedErrno;
}

void StopSignals::readSignal()
{
    char number = 0;
    while (socketEnds[1] >= 0 && ::read(socketEnds[1], &number, 1) == 1) {
        if (m_stopRequested)
            continue;
        m_stopRequested = true;
        qCInfo(lcBoard) << "Stopping on" << signalName(number);
        // Ends nested loops too (a message on screen, a fetch waiting during the load step).
        QCoreApplication::exit(0);
    }
}
