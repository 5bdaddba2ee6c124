/*
 * Connects to a PostgreSQL server's postgres maintenance database under a fixed connection name.
 * It creates a database named after this process for the benchmark and drops it again in the
 * destructor. The server's address comes from a Brevix.conf or from environment variables. The
 * backend serving the maintenance connection leads to the postmaster's process ID, which
 * cpuSeconds uses to add up the CPU ticks of the server's processes from /proc.
 */
#include "BenchServer.h"

#include "BrevixConfig.h"
#include "ConfigError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <cstdio>
#include <stdexcept>
#include <unistd.h>

namespace
{
ServerAddress serverFromEnvironment()
{
    // Only the host variable is required; an unset port reads as 0 through
    // qEnvironmentVariableIntValue.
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

// A field of /proc/PID/stat, counted from 1 as proc(5) counts them; the name may hold spaces.
QList<QByteArray> statFields(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return {};
    const QByteArray text = stat.readAll();
    // The name is cut at the last ')' because it may hold spaces or brackets. The three empty
    // entries fill indices 0 to 2, so the state sits at index 3 as proc(5)'s field 3 and the
    // parent pid at index 4.
    return QList<QByteArray>{QByteArray(), QByteArray(), QByteArray()} +
           text.mid(text.lastIndexOf(')') + 2).split(' ');
}
} // namespace

ServerAddress BenchServer::fromArguments(const QStringList& arguments, int configIndex)
{
    // When there is no argument at configIndex, the environment names the server.
    if (arguments.size() <= configIndex)
        return serverFromEnvironment();
    try {
        const BrevixConfig config = BrevixConfig::readFrom(arguments.at(configIndex));
        if (config.engine() != BrevixConfig::Engine::PostgreSql)
            throw std::runtime_error("The Brevix.conf there names no PostgreSQL server.");
        return config.server();
    } catch (const ConfigError& error) {
        // Configuration errors become std::runtime_error, the one exception type this class
        // throws.
        throw std::runtime_error(qPrintable(error.message()));
    }
}

BenchServer::BenchServer(const ServerAddress& server) : m_address(server)
{
    ServerAddress maintenance = server;
    // The connection goes to the postgres database, because the benchmark's own database does not
    // exist yet and has to be dropped from outside it.
    maintenance.name = QStringLiteral("postgres");
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connectionName());
    db.setHostName(maintenance.host);
    db.setPort(maintenance.port);
    db.setDatabaseName(maintenance.name);
    db.setUserName(maintenance.user);
    db.setPassword(maintenance.password);
    db.setConnectOptions(QStringLiteral("sslmode=%1").arg(maintenance.sslMode));
    if (!db.open()) {
        const QString error = db.lastError().text();
        // The handle is released before removeDatabase, so that no QSqlDatabase still refers to
        // the connection being removed.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName());
        throw std::runtime_error(qPrintable(error));
    }
    // The name carries this process's ID, so benchmarks running side by side each get a database
    // of their own.
    m_address.name = QStringLiteral("brevix_bench_%1").arg(QCoreApplication::applicationPid());
    run(QStringLiteral("CREATE DATABASE %1").arg(m_address.name));
    // The parent of the server process serving this connection is the postmaster.
    const QList<QByteArray> fields =
        statFields(run(QStringLiteral("SELECT pg_backend_pid()")).toLongLong());
    // Field 4 is the backend's parent pid. The value is -1 when /proc has no such process, as with
    // a server on another machine.
    m_postmaster = fields.size() > 4 ? fields[4].toLongLong() : -1;
}

BenchServer::~BenchServer()
{
    try {
        // WITH (FORCE) ends any sessions still connected to the database, such as the boards'
        // connections, so they do not block the drop.
        run(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_address.name));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "The database %s was not dropped: %s\n", qPrintable(m_address.name),
                     error.what());
    }
    QSqlDatabase::removeDatabase(connectionName());
}

QVariant BenchServer::run(const QString& sql)
{
    QSqlQuery query(QSqlDatabase::database(connectionName()));
    if (!query.exec(sql))
        throw std::runtime_error(qPrintable(sql + QStringLiteral(": ") + query.lastError().text()));
    // Statements that return no rows, such as CREATE DATABASE, give an empty QVariant.
    return query.next() ? query.value(0) : QVariant();
}

double BenchServer::cpuSeconds() const
{
    const QList<QByteArray> own = statFields(m_postmaster);
    if (own.size() < 18)
        return -1;
    // Fields 14 to 17 are the postmaster's own user and system time plus those of the children it
    // has waited for, so backends that have already exited still count.
    qint64 ticks =
        own[14].toLongLong() + own[15].toLongLong() + own[16].toLongLong() + own[17].toLongLong();
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool isPid = false;
        const qint64 pid = entry.toLongLong(&isPid);
        if (!isPid || pid == m_postmaster)
            continue;
        const QList<QByteArray> fields = statFields(pid);
        // Running children add only their own time, fields 14 and 15. Their time moves to the
        // postmaster's fields 16 and 17 once they are reaped, so nothing is counted twice.
        if (fields.size() > 15 && fields[4].toLongLong() == m_postmaster)
            ticks += fields[14].toLongLong() + fields[15].toLongLong();
    }
    // Ticks become seconds here: 250 ticks at 100 ticks a second is 2.5 s.
    return double(ticks) / double(sysconf(_SC_CLK_TCK));
}

QString BenchServer::connectionName()
{
    return QStringLiteral("brevix-bench-maintenance");
}
