/*
 * Runs count boards' sync objects in one process and records, under a mutex, when each board's
 * copy lands. The constructor makes the boards and asks again for the copies still missing until
 * every board holds one or two minutes pass. measureSaves clears the flags, updates a slide every
 * board shows and waits for each board's next finished copy. It then turns the landing times into
 * latencies and CPU figures.
 */
#include "ListeningBoards.h"

#include "BenchServer.h"
#include "BoardDatabase.h"
#include "BoardSchema.h"
#include "BoardSync.h"
#include "ChainContent.h"
#include "InstallFolder.h"

#include <QDir>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <ctime>

ListeningBoards::ListeningBoards(const ServerAddress& server, const QString& folder, int count)
    : m_copiedAt(std::size_t(count)), m_holds(std::size_t(count), false)
{
    for (int board = 0; board < count; ++board) {
        const QString path = QStringLiteral("%1/listening-%2").arg(folder).arg(board);
        QDir().mkpath(path + QStringLiteral("/backgrounds"));
        auto sync = std::make_unique<BoardSync>(server, InstallFolder(path),
                                                ChainContent::boardName(board), m_clock);
        // On the board's own thread, as the copy lands: no event loop of this one in between.
        QObject::connect(
            sync.get(), &BoardSync::finished, sync.get(),
            [this, board](bool done) {
                if (done)
                    copied(board);
            },
            Qt::DirectConnection);
        m_boards.push_back(std::move(sync));
    }
    // Two hundred boards signing in at once outwait a busy server's time limit, as a real board
    // would: those without a copy ask again, as a real board's next pass does.
    const auto deadline = SteadyClock::now() + std::chrono::seconds(120);
    int missing = count;
    while (missing > 0 && SteadyClock::now() < deadline) {
        for (std::size_t board = 0; board < m_boards.size(); ++board) {
            if (!holds(board))
                m_boards[board]->request();
        }
        // Each pass waits up to five seconds before asking the missing boards again.
        missing = waitForAll(SteadyClock::now() + std::chrono::seconds(5));
    }
    if (missing > 0)
        std::fprintf(stderr, "%d boards made no first copy\n", missing);
}

bool ListeningBoards::holds(std::size_t board)
{
    const QMutexLocker locked(&m_guard);
    return m_holds[board];
}

ListeningBoards::~ListeningBoards() = default;

void ListeningBoards::copied(int board)
{
    const QMutexLocker locked(&m_guard);
    // Only the first report since the flags were cleared counts, so a second copy during the same
    // save does not move the time.
    if (m_holds[std::size_t(board)])
        return;
    m_holds[std::size_t(board)] = true;
    m_copiedAt[std::size_t(board)] = SteadyClock::now();
}

int ListeningBoards::waitForAll(SteadyClock::time_point deadline)
{
    for (;;) {
        int missing = 0;
        {
            const QMutexLocker locked(&m_guard);
            // The count is taken under the lock because the boards' threads set flags at the same
            // time.
            missing = int(std::count(m_holds.begin(), m_holds.end(), false));
        }
        if (missing == 0 || SteadyClock::now() >= deadline)
            return missing;
        // Polling every 5 ms does not blur the latency, because copied() stamps the landing time
        // rather than this loop.
        QThread::msleep(5);
    }
}

ListeningBoards::Figures ListeningBoards::measureSaves(BenchServer& server, int saves,
                                                       std::chrono::milliseconds maxWait)
{
    Figures figures;
    const auto admin = BoardDatabase::openServer(server.address(), BoardSchema::databasePassword());
    // Server CPU is read once before and once after all the saves. A -1 from either reading leaves
    // serverCpuPerSave at -1.
    const double cpuBefore = server.cpuSeconds();
    const std::clock_t boardsBefore = std::clock();
    for (int save = 0; save < saves; ++save) {
        // A copy still landing from the save before must not count for this one.
        if (save > 0)
            QThread::msleep(500);
        {
            const QMutexLocker locked(&m_guard);
            // The flags are cleared before the update, so only copies that finish after it count
            // as holding this save.
            std::fill(m_holds.begin(), m_holds.end(), false);
        }
        admin->run(QStringLiteral("UPDATE BoardSlides SET Section1BodyText = ? WHERE SlideName "
                                  "= 'Every board 1'"),
                   {QStringLiteral("Tomato, lentil, onion (%1)").arg(save + 1)});
        // The statement ran on its own: it has committed when it returns.
        const auto committed = SteadyClock::now();
        // Boards still without a copy at committed + maxWait are counted as missed.
        figures.missed += waitForAll(committed + maxWait);
        const QMutexLocker locked(&m_guard);
        for (std::size_t board = 0; board < m_holds.size(); ++board) {
            if (m_holds[board])
                figures.latencyMs << std::max(
                    0.0, std::chrono::duration<double, std::milli>(m_copiedAt[board] - committed)
                             .count());
        }
    }
    const double cpuAfter = server.cpuSeconds();
    // std::clock gives this whole process's CPU time, every board thread included, spread over the
    // saves: 1.5 s over 10 saves is 0.15 s a save.
    figures.boardsCpuPerSave = double(std::clock() - boardsBefore) / CLOCKS_PER_SEC / saves;
    if (cpuBefore >= 0 && cpuAfter >= 0)
        figures.serverCpuPerSave = (cpuAfter - cpuBefore) / saves;
    return figures;
}
