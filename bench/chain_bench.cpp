// Prints what a chain's boards cost one PostgreSQL server: 200 simulated boards, each
// refreshing its offline copy every 2 seconds and writing its heartbeat once a minute, for
// SECONDS (60 unless given). The server is the one in BREVIX_TEST_PG_HOST, _PORT, _USER and
// _PASSWORD, or the one the Brevix.conf in CONFIG_FOLDER names; its user must be allowed to
// make a database, where the benchmark puts 50 slides and which it drops at the end. Every
// board holds its own server connection, as a real board does, so the server must allow 200
// of them (scripts/lib/testserver.sh starts its server with max_connections=300).
// Usage: brevix-bench-chain [SECONDS] [CONFIG_FOLDER]
#include "BenchContent.h"
#include "BoardDatabase.h"
#include "BoardHeartbeats.h"
#include "BrevixConfig.h"
#include "ConfigError.h"
#include "OfflineCopy.h"
#include "ServerAddress.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QSemaphore>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{
using SteadyClock = std::chrono::steady_clock;

constexpr int boardCount = 200;
constexpr int workerCount = 4;
constexpr int slidesForEveryBoard = 10;
constexpr int slidesNamingBoards = 40;
constexpr std::chrono::milliseconds passInterval(2000);
constexpr std::chrono::seconds heartbeatInterval(60);

double msSince(SteadyClock::time_point start)
{
    return std::chrono::duration<double, std::milli>(SteadyClock::now() - start).count();
}

ServerAddress serverFromEnvironment()
{
    if (!qEnvironmentVariableIsSet("BREVIX_TEST_PG_HOST"))
        throw std::runtime_error("Give a folder with a Brevix.conf, or set BREVIX_TEST_PG_HOST, "
                                 "_PORT, _USER and _PASSWORD.");
    ServerAddress server;
    server.host = qEnvironmentVariable("BREVIX_TEST_PG_HOST");
    server.port = qEnvironmentVariableIntValue("BREVIX_TEST_PG_PORT");
    server.user = qEnvironmentVariable("BREVIX_TEST_PG_USER");
    server.password = qEnvironmentVariable("BREVIX_TEST_PG_PASSWORD");
    server.sslMode = QStringLiteral("disable");
    return server;
}

ServerAddress serverFromArguments(const QStringList& arguments)
{
    if (arguments.size() < 3)
        return serverFromEnvironment();
    try {
        const BrevixConfig config = BrevixConfig::readFrom(arguments.at(2));
        if (config.engine() != BrevixConfig::Engine::PostgreSql)
            throw std::runtime_error("The Brevix.conf there names no PostgreSQL server.");
        return config.server();
    } catch (const ConfigError& error) {
        throw std::runtime_error(qPrintable(error.message()));
    }
}

// Runs statements on the server's maintenance database, where databases are made and dropped.
class MaintenanceConnection
{
public:
    explicit MaintenanceConnection(ServerAddress server)
    {
        server.name = QStringLiteral("postgres");
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name());
        db.setHostName(server.host);
        db.setPort(server.port);
        db.setDatabaseName(server.name);
        db.setUserName(server.user);
        db.setPassword(server.password);
        db.setConnectOptions(QStringLiteral("sslmode=%1").arg(server.sslMode));
        if (!db.open())
            throw std::runtime_error(qPrintable(db.lastError().text()));
    }
    ~MaintenanceConnection() { QSqlDatabase::removeDatabase(name()); }
    MaintenanceConnection(const MaintenanceConnection&) = delete;
    MaintenanceConnection& operator=(const MaintenanceConnection&) = delete;

    QVariant run(const QString& sql)
    {
        QSqlQuery query(QSqlDatabase::database(name()));
        if (!query.exec(sql))
            throw std::runtime_error(
                qPrintable(sql + QStringLiteral(": ") + query.lastError().text()));
        return query.next() ? query.value(0) : QVariant();
    }

private:
    static QString name() { return QStringLiteral("brevix-bench-maintenance"); }
};

// A database of the benchmark's own, dropped when the object goes.
class FreshDatabase
{
public:
    FreshDatabase(ServerAddress server, MaintenanceConnection& maintenance)
        : m_maintenance(maintenance)
    {
        server.name = QStringLiteral("brevix_bench_%1").arg(QCoreApplication::applicationPid());
        m_address = server;
        m_maintenance.run(QStringLiteral("CREATE DATABASE %1").arg(m_address.name));
    }
    ~FreshDatabase()
    {
        try {
            m_maintenance.run(
                QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_address.name));
        } catch (const std::exception& error) {
            std::fprintf(stderr, "The database %s was not dropped: %s\n",
                         qPrintable(m_address.name), error.what());
        }
    }
    FreshDatabase(const FreshDatabase&) = delete;
    FreshDatabase& operator=(const FreshDatabase&) = delete;

    const ServerAddress& address() const { return m_address; }

private:
    MaintenanceConnection& m_maintenance;
    ServerAddress m_address;
};

QString boardName(int board)
{
    return QStringLiteral("Board %1").arg(board + 1, 3, 10, QLatin1Char('0'));
}

// The boards that slide k of those naming boards lists: every fortieth, five in all.
QString boardsOfSlide(int k)
{
    QStringList names;
    for (int board = k; board < boardCount; board += slidesNamingBoards)
        names << boardName(board);
    return names.join(QLatin1Char(','));
}

void addSlide(BoardDatabase& db, const QString& name, const QString& boards)
{
    db.run(QStringLiteral(
               "INSERT INTO BoardSlides (SlideName, SlideType, SlideSpeed, SlideFontColor, "
               "SlideBackGroundImage, CompanyNameHeaderText, CompanyNameHeaderFontName, "
               "CompanyNameHeaderFontSize, Section1HeaderText, Section1BodyText, "
               "SlideHasDateOnlyDate, ShowDateTime, ShowCurrentTemp, SlideBoards) "
               "VALUES (?, 'Single', '2', '16777215', 'Red.jpg', 'Daily menu', 'DejaVu Sans', "
               "'20', 'Soups', 'Tomato, lentil, onion', 0, 0, 0, ?)"),
           {name, boards});
}

// Ten slides every board shows, and forty that each name five boards: eleven a board.
void fillContent(const ServerAddress& server)
{
    const auto db = BoardDatabase::createOnServer(server);
    db->run(QStringLiteral("INSERT INTO Properties (StartScreenPosition, ZipCode, UseLogInOption) "
                           "VALUES ('default', '14588', 'no')"));
    for (int k = 0; k < slidesForEveryBoard; ++k)
        addSlide(*db, QStringLiteral("Every board %1").arg(k + 1), QString());
    for (int k = 0; k < slidesNamingBoards; ++k)
        addSlide(*db, QStringLiteral("Some boards %1").arg(k + 1), boardsOfSlide(k));
}

// A field of /proc/PID/stat, counted from 1 as proc(5) counts them; the name may hold spaces.
QList<QByteArray> statFields(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return {};
    const QByteArray text = stat.readAll();
    return QList<QByteArray>{QByteArray(), QByteArray(), QByteArray()} +
           text.mid(text.lastIndexOf(')') + 2).split(' ');
}

// The CPU the server's processes have used: the postmaster, the children it has reaped, and
// the children still running. -1 when the server is not a process of this machine.
double serverCpuSeconds(qint64 postmaster)
{
    const QList<QByteArray> own = statFields(postmaster);
    if (own.size() < 18)
        return -1;
    qint64 ticks =
        own[14].toLongLong() + own[15].toLongLong() + own[16].toLongLong() + own[17].toLongLong();
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool isPid = false;
        const qint64 pid = entry.toLongLong(&isPid);
        if (!isPid || pid == postmaster)
            continue;
        const QList<QByteArray> fields = statFields(pid);
        if (fields.size() > 15 && fields[4].toLongLong() == postmaster)
            ticks += fields[14].toLongLong() + fields[15].toLongLong();
    }
    return double(ticks) / double(sysconf(_SC_CLK_TCK));
}

// The parent of a server process serving this program is the postmaster.
qint64 postmasterPid(MaintenanceConnection& maintenance)
{
    const qint64 backend = maintenance.run(QStringLiteral("SELECT pg_backend_pid()")).toLongLong();
    const QList<QByteArray> fields = statFields(backend);
    return fields.size() > 4 ? fields[4].toLongLong() : -1;
}

struct Figures {
    QList<double> refreshMs;
    QList<double> heartbeatMs;
    qint64 unchangedPasses = 0;
    quint64 unchangedStatements = 0;
    quint64 mostStatementsUnchanged = 0;
    qint64 changedPasses = 0;
    qint64 failures = 0;
    double latestStartMs = 0;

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
    std::vector<SimulatedBoard> boards;
    for (int index = worker; index < boardCount; index += workerCount) {
        const QString folder = QStringLiteral("%1/board-%2").arg(run.folder).arg(index);
        QDir().mkpath(folder + QStringLiteral("/backgrounds"));
        auto copy =
            std::make_unique<OfflineCopy>(run.server, InstallFolder(folder), boardName(index));
        boards.push_back(
            {boardName(index), std::move(copy), index * passInterval / boardCount, std::nullopt});
    }
    return boards;
}

// The first refresh makes each board's copy; the run measures the passes after it.
void simulate(Run& run, int worker)
{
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
    run.warmedUp.release();
    run.go.acquire();
    for (auto round = SteadyClock::duration::zero(); round < run.length; round += passInterval) {
        for (SimulatedBoard& board : boards) {
            const auto due = run.start + round + board.offset;
            if (due >= run.start + run.length)
                break;
            std::this_thread::sleep_until(due);
            figures.latestStartMs = std::max(figures.latestStartMs, msSince(due));
            pass(board, figures);
        }
    }
    const QMutexLocker locked(&run.guard);
    run.figures.add(figures);
}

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
    if (cpuSeconds < 0)
        std::printf("server CPU: not measured (the server runs on another machine)\n");
    else
        std::printf("server CPU: %.2f s over %.0f s (%.1f%% of one core)\n", cpuSeconds, seconds,
                    100.0 * cpuSeconds / seconds);
    std::printf("list read (refresh): %s\n", qPrintable(spread(f.refreshMs)));
    std::printf("heartbeat:           %s\n", qPrintable(spread(f.heartbeatMs)));
    std::printf("queries per unchanged pass: %.2f on average, %llu at most (%lld passes, %lld "
                "copied again)\n",
                f.unchangedPasses ? double(f.unchangedStatements) / double(f.unchangedPasses) : 0.0,
                static_cast<unsigned long long>(f.mostStatementsUnchanged),
                static_cast<long long>(f.unchangedPasses), static_cast<long long>(f.changedPasses));
    std::printf("latest pass start: %.1f ms after its time; failures: %lld\n", f.latestStartMs,
                static_cast<long long>(f.failures));
}

int measure(const ServerAddress& server, double seconds)
{
    MaintenanceConnection maintenance(server);
    const FreshDatabase database(server, maintenance);
    fillContent(database.address());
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
    run.warmedUp.acquire(workerCount);
    const qint64 postmaster = postmasterPid(maintenance);
    const double cpuBefore = serverCpuSeconds(postmaster);
    run.start = SteadyClock::now();
    run.go.release(workerCount);
    std::this_thread::sleep_until(run.start + run.length);
    const double cpuAfter = serverCpuSeconds(postmaster);
    for (const auto& worker : workers)
        worker->wait();
    print(run, seconds, cpuBefore < 0 || cpuAfter < 0 ? -1 : cpuAfter - cpuBefore);
    return run.figures.failures == 0 ? 0 : 1;
}
} // namespace

int main(int argc, char* argv[])
{
    const QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const double seconds = arguments.size() > 1 ? arguments.at(1).toDouble() : 60.0;
    if (seconds <= 0) {
        std::fprintf(stderr, "Usage: brevix-bench-chain [SECONDS] [CONFIG_FOLDER]\n");
        return 2;
    }
    try {
        return measure(serverFromArguments(arguments), seconds);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
