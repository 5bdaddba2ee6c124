#pragma once

#include "DbError.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariantList>
#include <functional>
#include <memory>

class InstallFolder;
class ServerDialect;
class SqlDialect;
struct ServerAddress;

// One open connection to a Board database: a SQLite file, or a PostgreSQL server database when
// the install folder's Brevix.conf says so. Each owner opens its own; the connection is closed
// and removed from Qt's registry when the object goes.
class BoardDatabase
{
public:
    // How long a statement waits for another program's lock before it fails.
    static constexpr int defaultBusyTimeoutMs = 5000;

    // Opens the database of the install folder as its configuration says: its file, or the
    // server named there. Checks that it is a Board database with the Board password.
    // Throws DbError: ProviderFailure for a missing, foreign or locked file or an unreachable
    // server, WrongPassword on a mismatch.
    static std::unique_ptr<BoardDatabase> open(const InstallFolder& folder);
    // The file itself, whatever Brevix.conf says.
    static std::unique_ptr<BoardDatabase> openFile(const QString& file, const QString& password,
                                                   int busyTimeoutMs = defaultBusyTimeoutMs);
    static std::unique_ptr<BoardDatabase> openServer(const ServerAddress& server,
                                                     const QString& password,
                                                     int busyTimeoutMs = defaultBusyTimeoutMs);
    // Makes a new file with the empty tables, and what fill adds to them before the file takes
    // its name: all of it or, when anything fails, no file. Throws DbError, also when the file
    // already exists.
    static std::unique_ptr<BoardDatabase>
    create(const QString& file, const std::function<void(BoardDatabase&)>& fill = {});
    // Makes the empty tables in a server database that has none of them; throws DbError.
    static std::unique_ptr<BoardDatabase> createOnServer(const ServerAddress& server);
    // Whether the server database holds any of the Board tables, so that an empty one can be
    // offered its tables. Throws DbError when the server cannot be reached or refuses the
    // sign-in.
    static bool serverHasBoardTables(const ServerAddress& server);

    ~BoardDatabase();
    BoardDatabase(const BoardDatabase&) = delete;
    BoardDatabase& operator=(const BoardDatabase&) = delete;

    QSqlDatabase& connection() { return m_db; }
    const SqlDialect& dialect() const { return *m_dialect; }
    // Prepares and runs a statement with its values bound in order; throws DbError. A server
    // connection that was ended (the server restarted) is opened again, outside a transaction.
    QSqlQuery run(const QString& sql, const QVariantList& values = {});
    // Runs the work in one transaction: all of it or, when it throws DbError, none of it. Begun
    // on a new connection when the server ended the last one.
    void inTransaction(const QString& what, const std::function<void()>& work);
    // Runs an INSERT and gives the key of the new row; throws DbError.
    qint64 insert(const QString& sql, const QVariantList& values = {});

    // The statements run() has run on this connection, for the benchmarks and the tests that
    // count what a pass costs.
    quint64 statementsRun() const { return m_statementsRun; }

    // The words of a server's own tables; throws DbError on a board's own file, which has
    // none of them.
    const ServerDialect& serverDialect() const;

private:
    explicit BoardDatabase(const SqlDialect& dialect);
    static std::unique_ptr<BoardDatabase> connectFile(const QString& file, int busyTimeoutMs);
    static std::unique_ptr<BoardDatabase> connectServer(const ServerAddress& server,
                                                        int busyTimeoutMs);
    static void createBeside(const QString& file, const std::function<void(BoardDatabase&)>& fill);
    void setUpSession(int busyTimeoutMs);
    void nameBoard(const QString& board);
    QSqlQuery execute(const QString& sql, const QVariantList& values);
    bool connectionLost() const;
    void reconnect();
    void reconnectAfter(const DbError& error);
    int countBoardTables();
    void verify(const QString& password);
    void addMissingColumns();

    QString m_name;
    const SqlDialect* m_dialect;
    QSqlDatabase m_db;
    quint64 m_statementsRun = 0;
    int m_busyTimeoutMs = defaultBusyTimeoutMs;
    // On a server: the board it signs in for, named again on a new connection.
    QString m_boardName;
};
