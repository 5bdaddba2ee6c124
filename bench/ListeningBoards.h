#pragma once

#include "Clock.h"
#include "ServerAddress.h"

#include <QList>
#include <QMutex>
#include <QString>
#include <chrono>
#include <memory>
#include <vector>

class BenchServer;
class BoardSync;

// Boards as a chain runs them, each with the board's own sync (its thread, its server connection
// listening for changes, its offline copy in a folder of its own), and nothing else: no pass of
// slides asks them to look, so a change reaches them through the server's notification only.
class ListeningBoards
{
public:
    struct Figures {
        // From a save's commit to a board's copy holding it, one entry a board and save.
        QList<double> latencyMs;
        // Boards whose copy did not hold a save within the wait.
        int missed = 0;
        double serverCpuPerSave = -1;
        // What this process, every board at once on this machine's cores, spent on a save.
        double boardsCpuPerSave = 0;
    };

    // Makes count boards with copies below folder; returns once each holds its first copy.
    ListeningBoards(const ServerAddress& server, const QString& folder, int count);
    ~ListeningBoards();

    // Saves one slide saves times, waiting between saves until every board holds the save (or
    // maxWait passed).
    Figures measureSaves(BenchServer& server, int saves, std::chrono::milliseconds maxWait);

private:
    using SteadyClock = std::chrono::steady_clock;

    void copied(int board);
    bool holds(std::size_t board);
    // Waits until every board reported a copy since the last reset, or until the deadline.
    int waitForAll(SteadyClock::time_point deadline);

    Clock m_clock;
    std::vector<std::unique_ptr<BoardSync>> m_boards;
    QMutex m_guard;
    std::vector<SteadyClock::time_point> m_copiedAt;
    std::vector<bool> m_holds;
};
