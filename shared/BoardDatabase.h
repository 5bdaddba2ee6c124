#pragma once

#include "DbError.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariantList>
#include <memory>

class QSqlError;
class SqlDialect;
struct ServerAddress;

// One open connection to a Board database: a SQLite file, or a PostgreSQL server database when
// the Brevix.conf beside the file says so. Each owner opens its own; the connection is closed
// and removed from Qt's registry when the object goes.
class BoardDatabase
{
public:
    // How long a statement waits for another program's lock before it fails.
    static constexpr int defaultBusyTimeoutMs = 5000;

    // Opens the database of the install folder that holds the file: the file itself, or the
    // server its Brevix.conf names. Checks that it is a Board database with the given password.
    // Throws DbError: ProviderFailure for a missing, foreign or locked file, an unreachable
    // server or a configuration that cannot be used, WrongPassword on a mismatch.
    static std::unique_ptr<BoardDatabase> open(const QString& file);
    static std::unique_ptr<BoardDatabase> open(const QString& file, const QString& password,
                                               int busyTimeoutMs = defaultBusyTimeoutMs);
    // The file itself, whatever Brevix.conf says.
    static std::unique_ptr<BoardDatabase> openFile(const QString& file, const QString& password,
                                                   int busyTimeoutMs = defaultBusyTimeoutMs);
    static std::unique_ptr<BoardDatabase> openServer(const ServerAddress& server,
                                                     const QString& password,
                                                     int busyTimeoutMs = defaultBusyTimeoutMs);
    // Makes a new file with the empty tables. Throws DbError when the file already exists.
    static std::unique_ptr<BoardDatabase> create(const QString& file);
    // Makes the empty tables in a server database that has none of them; throws DbError.
    static std::unique_ptr<BoardDatabase> createOnServer(const ServerAddress& server);

    ~BoardDatabase();
    BoardDatabase(const BoardDatabase&) = delete;
    BoardDatabase& operator=(const BoardDatabase&) = delete;

    QSqlDatabase& connection() { return m_db; }
    const SqlDialect& dialect() const { return *m_dialect; }
    // Prepares and runs a statement with its values bound in order; throws DbError.
    QSqlQuery run(const QString& sql, const QVariantList& values = {});
    // Runs an INSERT and gives the key of the new row; throws DbError.
    qint64 insert(const QString& sql, const QVariantList& values = {});

    static DbError errorFrom(const QSqlError& error, const QString& context);

private:
    explicit BoardDatabase(const SqlDialect& dialect);
    static std::unique_ptr<BoardDatabase> connectFile(const QString& file, int busyTimeoutMs);
    static std::unique_ptr<BoardDatabase> connectServer(const ServerAddress& server,
                                                        int busyTimeoutMs);
    void setUpSession(int busyTimeoutMs);
    int countBoardTables();
    void verify(const QString& password);
    void addMissingColumns();

    QString m_name;
    const SqlDialect* m_dialect;
    QSqlDatabase m_db;
};
