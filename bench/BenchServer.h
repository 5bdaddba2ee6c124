#pragma once

#include "ServerAddress.h"

#include <QStringList>
#include <QVariant>

// A PostgreSQL server the chain benchmark measures: a database of the benchmark's own, made at
// start and dropped at the end, and the CPU the server's processes use. The server is the one in
// BREVIX_TEST_PG_HOST, _PORT, _USER and _PASSWORD, or the one the Brevix.conf in a folder names;
// its user must be allowed to make databases. Throws std::runtime_error.
class BenchServer
{
public:
    // The server named by the arguments' CONFIG_FOLDER (the argument at configIndex), or the
    // environment's when there is none.
    static ServerAddress fromArguments(const QStringList& arguments, int configIndex);

    explicit BenchServer(const ServerAddress& server);
    ~BenchServer();
    BenchServer(const BenchServer&) = delete;
    BenchServer& operator=(const BenchServer&) = delete;

    // The benchmark's own database.
    const ServerAddress& address() const { return m_address; }
    // Runs a statement on the maintenance database; the first value of its first row.
    QVariant run(const QString& sql);
    // The CPU the server's processes have used so far: the postmaster, the children it has
    // reaped and those still running. -1 when the server is not a process of this machine.
    double cpuSeconds() const;

private:
    static QString connectionName();

    ServerAddress m_address;
    qint64 m_postmaster = -1;
};
