// Prints what a chain's boards cost one PostgreSQL server: 200 simulated boards, each
// refreshing its offline copy every 2 seconds and writing its heartbeat once a minute, for
// SECONDS (60 unless given). The server is the one in BREVIX_TEST_PG_HOST, _PORT, _USER and
// _PASSWORD, or the one the Brevix.conf in CONFIG_FOLDER names; its user must be allowed to
// make a database, where the benchmark puts 50 slides and which it drops at the end. Every
// board holds its own server connection, as a real board does, so the server must allow 200
// of them (scripts/lib/testserver.sh starts its server with max_connections=300).
// Usage: brevix-bench-chain [SECONDS] [CONFIG_FOLDER]
#include "BenchContent.h"
#include "BenchServer.h"
#include "BoardDatabase.h"
#include "BoardHeartbeats.h"
#include "ChainContent.h"
#include "HeartbeatGrowth.h"
#include "ListeningBoards.h"
#include "OfflineCopy.h"
#include "ServerAddress.h"

#include <QDir>
#include <QGuiApplication>
#include <QMutex>
#include <QSemaphore>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

namespace
{
using SteadyClock = std::chrono::steady_clock;

// Taken from ChainContent so the simulated boards match the content it fills. Boards are dealt
// round-robin to the worker threads, so with 200 boards and 4 workers each thread drives 50 of
// them.
constexpr int boardCount = ChainContent::boardCount;
constexpr int workerCount = 4;
// Each board passes once per interval, and the boards are staggered across it by their offset
// rather than all firing together.
constexpr std::chrono::milliseconds passInterval(2000);
constexpr std::chrono::seconds heartbeatInterval(60);
// heartbeatRounds sets how long the heartbeat measurement runs, and its first third counts as
// settling. With 30 rounds, growth is taken from the end of round 10 to the end of round 30.
constexpr int savesMeasured = 10;
constexpr int heartbeatRounds = 30;

// Fractional milliseconds on the monotonic clock, so a change of wall-clock time cannot skew a
// timing.
double msSince(SteadyClock::time_point start)
{
    return std::chrono::duration<double, std::milli>(SteadyClock::now() - start).count();
}

// Each worker fills its own Figures without locking, and only merges it into run.figures under
// run.guard once its passes are over.
struct Figures {
    QList<double> refreshMs;
    QList<double> heartbeatMs;
    qint64 unchangedPasses = 0;
    quint64 unchangedStatements = 0;
    quint64 mostStatementsUnchanged = 0;
    qint64 changedPasses = 0;
    qint64 failures = 0;
    double latestStartMs = 0;

    // Lists and counters are summed, while mostStatementsUnchanged and latestStartMs are worst
    // cases and so take the maximum.
    void add(const Figures& other)
    {
        refreshMs += other.refreshMs;
        heartbeatMs += other.heartbeatMs;
        unchangedPasses += other.unchangedPasses;
        unchangedStatements += other.unchangedStatements;
        mostStatementsUnchanged = std::max(mostStatementsUnchanged, other.mostStatementsUnchanged);
        changedPasses += other.changedPasses;
        failures += other.failures;
        latestStartMs = std::max(latestStartMs, other.latestStartMs);
    }
};

// offset is the board's delay inside every round. lastHeartbeat stays empty through the warm-up
// refresh, so a board's first measured pass always writes a heartbeat.
struct SimulatedBoard {
    QString name;
    std::unique_ptr<OfflineCopy> copy;
    SteadyClock::duration offset;
    std::optional<SteadyClock::time_point> lastHeartbeat;
};

// What the worker threads share: when to start, when to stop, where to put the copies.
struct Run {
    ServerAddress server;
    QString folder;
    SteadyClock::duration length;
    // warmedUp is released once by each worker after its warm-up refreshes, and go is released
    // once per worker by measure. start is set before go is released, so a worker reads it only
    // after acquiring go.
    QSemaphore warmedUp;
    QSemaphore go;
    SteadyClock::time_point start;
    QMutex guard;
    Figures figures;
};

// A real board's pass against the server: the refresh, then the heartbeat when a minute has
// gone by since the last.
void pass(SimulatedBoard& board, Figures& figures)
{
    // The statement counter is read around refresh, so the difference is the number of statements
    // that one refresh ran. refresh returning false means nothing was copied, and those passes
    // collect the cost of a check that found no change.
    try {
        const quint64 before = board.copy->server().statementsRun();
        const auto started = SteadyClock::now();
        const bool copied = board.copy->refresh();
        figures.refreshMs << msSince(started);
        const quint64 statements = board.copy->server().statementsRun() - before;
        if (copied) {
            ++figures.changedPasses;
        } else {
            ++figures.unchangedPasses;
            figures.unchangedStatements += statements;
            figures.mostStatementsUnchanged = std::max(figures.mostStatementsUnchanged, statements);
        }
        // lastHeartbeat is set only after record returns. A heartbeat that throws therefore leaves
        // it unchanged, and the next pass tries again.
        if (board.lastHeartbeat && SteadyClock::now() - *board.lastHeartbeat < heartbeatInterval)
            return;
        const auto heartbeatStarted = SteadyClock::now();
        BoardHeartbeats::record(board.copy->server(),
                                {board.name, QSysInfo::machineHostName(), QStringLiteral("bench"),
                                 QDateTime::currentDateTimeUtc(), QStringLiteral("Every board 1")});
        figures.heartbeatMs << msSince(heartbeatStarted);
        board.lastHeartbeat = heartbeatStarted;
    } catch (const DbError& error) {
        ++figures.failures;
        std::fprintf(stderr, "%s: %s\n", qPrintable(board.name), qPrintable(error.describe()));
    }
}

// Boards first, worker, worker + workerCount, ...: each worker's boards are due in turn.
std::vector<SimulatedBoard> makeBoards(Run& run, int worker)
{
    // Worker 1 gets boards 1, 5, 9 and so on. Offsets are index × 2000 ms / 200, so board 1 is due
    // 10 ms into each round and board 199 1990 ms in. Within a worker the offsets therefore rise,
    // which the in-order sleep_until in simulate relies on.
    std::vector<SimulatedBoard> boards;
    for (int index = worker; index < boardCount; index += workerCount) {
        const QString folder = QStringLiteral("%1/board-%2").arg(run.folder).arg(index);
        QDir().mkpath(folder + QStringLiteral("/backgrounds"));
        auto copy = std::make_unique<OfflineCopy>(run.server, InstallFolder(folder),
                                                  ChainContent::boardName(index));
        boards.push_back({ChainContent::boardName(index), std::move(copy),
                          index * passInterval / boardCount, std::nullopt});
    }
    return boards;
}

// The first refresh makes each board's copy; the run measures the passes after it.
void simulate(Run& run, int worker)
{
    // Warm-up refreshes that fail are counted, but the board still takes part in the measured
    // passes.
    std::vector<SimulatedBoard> boards = makeBoards(run, worker);
    Figures figures;
    for (SimulatedBoard& board : boards) {
        try {
            board.copy->refresh();
        } catch (const DbError& error) {
            ++figures.failures;
            std::fprintf(stderr, "%s: %s\n", qPrintable(board.name), qPrintable(error.describe()));
        }
    }
    // The main thread waits for every worker's warm-up before starting the clock, so the initial
    // copying stays out of the timings and the server CPU figure.
    run.warmedUp.release();
    run.go.acquire();
    // Because offsets rise within a round, the first board due at or after the end means the rest
    // of that round is too. In a 60 s run, the round starting at 58 s still runs the board due at
    // 59.99 s.
    for (auto round = SteadyClock::duration::zero(); round < run.length; round += passInterval) {
        for (SimulatedBoard& board : boards) {
            const auto due = run.start + round + board.offset;
            if (due >= run.start + run.length)
                break;
            std::this_thread::sleep_until(due);
            // A pass that overran delays the next board's pass, because sleep_until then returns
            // at once. The worst such delay shows whether one thread keeps up with its boards.
            figures.latestStartMs = std::max(figures.latestStartMs, msSince(due));
            pass(board, figures);
        }
    }
    const QMutexLocker locked(&run.guard);
    run.figures.add(figures);
}

// The max column is the percentile at 1.0, and the count of samples is shown in brackets.
QString spread(const QList<double>& ms)
{
    return QStringLiteral("p50 %1  p99 %2  max %3 ms  (%4)")
        .arg(BenchContent::percentile(ms, 0.5), 0, 'f', 2)
        .arg(BenchContent::percentile(ms, 0.99), 0, 'f', 2)
        .arg(BenchContent::percentile(ms, 1.0), 0, 'f', 2)
        .arg(ms.size());
}

void print(const Run& run, double seconds, double cpuSeconds)
{
    const Figures& f = run.figures;
    std::printf("%d boards on %d threads, one server connection each, a pass every %lld ms, "
                "for %.0f s\n",
                boardCount, workerCount, static_cast<long long>(passInterval.count()), seconds);
    // A negative value means measure could not read the server's CPU at one end of the run.
    if (cpuSeconds < 0)
        std::printf("server CPU: not measured (the server runs on another machine)\n");
    else
        std::printf("server CPU: %.2f s over %.0f s (%.1f%% of one core)\n", cpuSeconds, seconds,
                    100.0 * cpuSeconds / seconds);
    std::printf("list read (refresh): %s\n", qPrintable(spread(f.refreshMs)));
    std::printf("heartbeat:           %s\n", qPrintable(spread(f.heartbeatMs)));
    // The average is guarded so a run with no unchanged pass prints 0 instead of dividing by zero.
    std::printf("queries per unchanged pass: %.2f on average, %llu at most (%lld passes, %lld "
                "copied again)\n",
                f.unchangedPasses ? double(f.unchangedStatements) / double(f.unchangedPasses) : 0.0,
                static_cast<unsigned long long>(f.mostStatementsUnchanged),
                static_cast<long long>(f.unchangedPasses), static_cast<long long>(f.changedPasses));
    std::printf("latest pass start: %.1f ms after its time; failures: %lld\n", f.latestStartMs,
                static_cast<long long>(f.failures));
}

// The boards listening, each its own sync, as a chain runs them: a save's way to every copy.
int measureListening(BenchServer& server, const QString& folder)
{
    // These boards get their copies under the same temporary folder as the simulated ones. The
    // number of missed saves returned here decides the exit code together with the pass failures.
    ListeningBoards boards(server.address(), folder, boardCount);
    const ListeningBoards::Figures f =
        boards.measureSaves(server, savesMeasured, std::chrono::seconds(10));
    std::printf(
        "%d boards listening, %d saves: from a save's commit to a board's copy holding it:\n"
        "  %s\n",
        boardCount, savesMeasured, qPrintable(spread(f.latencyMs)));
    if (f.serverCpuPerSave < 0)
        std::printf("  server CPU per save: not measured\n");
    else
        std::printf("  server CPU per save: %.3f s (every board copying it)\n", f.serverCpuPerSave);
    std::printf("  the boards' own CPU per save: %.3f s, all %d on this machine's %d cores\n",
                f.boardsCpuPerSave, boardCount, QThread::idealThreadCount());
    std::printf("  copies not holding a save within 10 s: %d\n", f.missed);
    return f.missed;
}

// A day of heartbeats with thumbnails, 200 boards writing their rows again and again.
void measureHeartbeatBytes(BenchServer& server)
{
    const HeartbeatGrowth::Figures f =
        HeartbeatGrowth::measure(server, boardCount, heartbeatRounds);
    // settled is the table size after round 10 of 30. perRound is the growth over the 20 later
    // rounds divided by 20. That is scaled by 1440, one round a minute for a day, and clamped at
    // zero so a shrinking table prints no negative growth.
    const qint64 last = f.bytesAfterRound.last();
    const qint64 settled = f.bytesAfterRound.at(heartbeatRounds / 3 - 1);
    const double perRound = double(last - settled) / double(heartbeatRounds - heartbeatRounds / 3);
    std::printf("heartbeats with thumbnails (%.1f KB each), %d boards, %d rounds of one each "
                "(%.2f s a round):\n",
                f.thumbnailBytes / 1024.0, boardCount, heartbeatRounds, f.secondsPerRound);
    std::printf("  Boards table: %.1f MB with every row, %.1f MB after round 1, %.1f MB after "
                "round %d, %.1f MB after round %d\n",
                f.bytesWithEveryRow / 1e6, f.bytesAfterRound.first() / 1e6, settled / 1e6,
                heartbeatRounds / 3, last / 1e6, heartbeatRounds);
    std::printf("  added a day (1,440 rounds) once settled: %.1f MB\n",
                std::max(0.0, perRound) * 1440 / 1e6);
}

int measure(const ServerAddress& server, double seconds)
{
    // The worker lambdas hold run by reference, so every worker is waited for below before run and
    // the temporary folder go out of scope.
    BenchServer database(server);
    ChainContent::fill(database.address());
    const QTemporaryDir folder;
    Run run;
    run.server = database.address();
    run.folder = folder.path();
    run.length =
        std::chrono::duration_cast<SteadyClock::duration>(std::chrono::duration<double>(seconds));
    std::vector<std::unique_ptr<QThread>> workers;
    for (int worker = 0; worker < workerCount; ++worker) {
        workers.emplace_back(QThread::create([&run, worker] { simulate(run, worker); }));
        workers.back()->start();
    }
    // The server's CPU is read after all warm-ups and again at the planned end, before the workers
    // are joined. Passes still finishing then fall outside the CPU figure.
    run.warmedUp.acquire(workerCount);
    const double cpuBefore = database.cpuSeconds();
    run.start = SteadyClock::now();
    run.go.release(workerCount);
    std::this_thread::sleep_until(run.start + run.length);
    const double cpuAfter = database.cpuSeconds();
    for (const auto& worker : workers)
        worker->wait();
    // -1 tells print that the CPU could not be measured because either reading was unavailable.
    print(run, seconds, cpuBefore < 0 || cpuAfter < 0 ? -1 : cpuAfter - cpuBefore);
    const int missed = measureListening(database, folder.path());
    measureHeartbeatBytes(database);
    // Any failed pass or any save missed by a listening board makes the exit code 1.
    return run.figures.failures == 0 && missed == 0 ? 0 : 1;
}
} // namespace

int main(int argc, char* argv[])
{
    // The thumbnails are drawn as a board draws them, with fonts, on no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const double seconds = arguments.size() > 1 ? arguments.at(1).toDouble() : 60.0;
    if (seconds <= 0) {
        std::fprintf(stderr, "Usage: brevix-bench-chain [SECONDS] [CONFIG_FOLDER]\n");
        return 2;
    }
    try {
        // Any std::exception thrown while finding the server, filling it or measuring ends the run
        // with its message and exit code 1.
        return measure(BenchServer::fromArguments(arguments, 2), seconds);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
