#pragma once

#include <QObject>

class QSocketNotifier;

// Turns SIGTERM, SIGINT and SIGHUP into a quit of the event loop, so a stopped board ends as if
// closed: its window and database connection destroyed, its lock file removed, exit status 0.
// The handler only writes the signal number into a socket; the event loop does the rest.
class StopSignals : public QObject
{
    Q_OBJECT
public:
    // Installs the handler for the rest of the process. First thing in main, so a signal during
    // start-up waits in the socket instead of killing the board unlogged. Safe to call again.
    static void catchFromNow();

    explicit StopSignals(QObject* parent = nullptr);

    // A stop signal has arrived, possibly before the main event loop ran, which it then must
    // not start. Reads the socket itself: start-up steps run without the event loop.
    bool stopRequested();

private:
    static void handle(int signal);
    void readSignal();

    QSocketNotifier* m_notifier = nullptr;
    bool m_stopRequested = false;
};
