#pragma once

#include "ServerAddress.h"

#include <QString>

// A new, empty database on the private PostgreSQL server that scripts/test starts and names in
// BREVIX_TEST_PG_HOST, _PORT, _USER and _PASSWORD. Dropped when the object goes.
class TestServerDatabase
{
public:
    // Whether the variables are there; a test binary run by hand has none.
    static bool isAvailable();
    static const char* unavailableReason()
    {
        return "BREVIX_TEST_PG_* not set: run the tests through scripts/test for the PostgreSQL "
               "server cases";
    }

    TestServerDatabase();
    ~TestServerDatabase();
    TestServerDatabase(const TestServerDatabase&) = delete;
    TestServerDatabase& operator=(const TestServerDatabase&) = delete;

    const ServerAddress& address() const { return m_address; }
    // Runs a statement as the server's administrator, on the maintenance database.
    static void administer(const QString& sql);

private:
    ServerAddress m_address;
};

// Skips a test case on the server when the server is not there.
#define BREVIX_SKIP_UNLESS_ENGINE_READY(engine)                                                    \
    if ((engine) == QLatin1String("postgresql") && !TestServerDatabase::isAvailable())             \
    QSKIP(TestServerDatabase::unavailableReason())
