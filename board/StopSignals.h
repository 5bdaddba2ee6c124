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
    explicit StopSignals(QObject* parent = nullptr);
    ~StopSignals() override;

    // A stop signal has been read, possibly before the main event loop ran, which it then must
    // not start.
    bool stopRequested() const { return m_stopRequested; }

private:
    static void handle(int signal);
    void readSignal();

    QSocketNotifier* m_notifier = nullptr;
    bool m_stopRequested = false;
};
