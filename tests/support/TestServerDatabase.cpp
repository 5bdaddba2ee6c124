/*
 * Each instance creates a uniquely named database on the server named by the BREVIX_TEST_PG
 * variables and drops it when destroyed. Both steps run through administer, which opens a
 * short-lived connection to the postgres maintenance database.
 */
#include "TestServerDatabase.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <stdexcept>

namespace
{
ServerAddress fromEnvironment(const QString& database)
{
    ServerAddress address;
    address.host = qEnvironmentVariable("BREVIX_TEST_PG_HOST");
    // A missing or non-numeric port reads as 0.
    address.port = qEnvironmentVariableIntValue("BREVIX_TEST_PG_PORT");
    address.user = qEnvironmentVariable("BREVIX_TEST_PG_USER");
    address.password = qEnvironmentVariable("BREVIX_TEST_PG_PASSWORD");
    address.name = database;
    return address;
}

QString nextDatabaseName()
{
    // Process ID plus a per-process counter, for example brevix_test_4242_0 then
    // brevix_test_4242_1, keeps names apart across parallel test programs and instances.
    static QAtomicInt counter;
    return QStringLiteral("brevix_test_%1_%2")
        .arg(QCoreApplication::applicationPid())
        .arg(counter.fetchAndAddRelaxed(1));
}
} // namespace

bool TestServerDatabase::isAvailable()
{
    return qEnvironmentVariableIsSet("BREVIX_TEST_PG_HOST") &&
           qEnvironmentVariableIsSet("BREVIX_TEST_PG_PORT");
}

void TestServerDatabase::administer(const QString& sql)
{
    const QString connection = QStringLiteral("brevix-test-admin");
    {
        const ServerAddress admin = fromEnvironment(QStringLiteral("postgres"));
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connection);
        db.setHostName(admin.host);
        db.setPort(admin.port);
        db.setDatabaseName(admin.name);
        db.setUserName(admin.user);
        db.setPassword(admin.password);
        QString failure;
        if (!db.open())
            failure = db.lastError().text();
        else if (QSqlQuery query(db); !query.exec(sql))
            failure = query.lastError().text();
        db.close();
        if (!failure.isEmpty()) {
            // Removed on the failure path too, so the next call can add the same connection name.
            QSqlDatabase::removeDatabase(connection);
            throw std::runtime_error(qPrintable(sql + QStringLiteral(": ") + failure));
        }
    }
    // Runs after the inner scope has destroyed the handle, so the named connection is no longer in
    // use when it is removed.
    QSqlDatabase::removeDatabase(connection);
}

TestServerDatabase::TestServerDatabase() : m_address(fromEnvironment(nextDatabaseName()))
{
    administer(QStringLiteral("CREATE DATABASE %1").arg(m_address.name));
}

TestServerDatabase::~TestServerDatabase()
{
    // A failed drop is logged, not thrown, since an exception escaping the destructor would end
    // the program.
    try {
        administer(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_address.name));
    } catch (const std::exception& error) {
        qWarning("Test database not dropped: %s", error.what());
    }
}
