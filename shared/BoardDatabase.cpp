#include "BoardDatabase.h"

#include "BoardSchema.h"
#include "Clock.h"
#include "InstallFolder.h"
#include "Logging.h"
#include "NamedFailureLogs.h"
#include "RawSql.h"
#include "ServerAddress.h"
#include "WriteTarget.h"
#include "engine/SqlDialect.h"

#include <QAtomicInt>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QTemporaryFile>
#include <QUrl>

namespace
{
QString nextConnectionName()
{
    static QAtomicInt counter;
    return QStringLiteral("brevix-%1").arg(counter.fetchAndAddRelaxed(1));
}

QString describe(const ServerAddress& server)
{
    return QStringLiteral("database %1 on %2:%3").arg(server.name, server.host).arg(server.port);
}

// A value the client library reads whole, spaces and quotes included.
QString quotedOption(const QString& value)
{
    QString escaped = value;
    escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    escaped.replace(QLatin1Char('\''), QStringLiteral("\\'"));
    return QLatin1Char('\'') + escaped + QLatin1Char('\'');
}

QString connectOptions(const ServerAddress& server, int busyTimeoutMs)
{
    // A board waits at most this long for a server that does not answer.
    QStringList options{QStringLiteral("sslmode=") + server.effectiveSslMode(),
                        QStringLiteral("connect_timeout=%1").arg(qMax(1, busyTimeoutMs / 1000))};
    if (!server.sslRootCert.isEmpty())
        options << QStringLiteral("sslrootcert=") + quotedOption(server.sslRootCert);
    return options.join(QLatin1Char(';'));
}

// Once, in words, with the server's own text on one line; the driver's "Unable to connect"
// adds nothing to it.
DbError notConnected(const QSqlError& error, const ServerAddress& server)
{
    const QString said = error.databaseText().simplified();
    if (said.contains(QLatin1String("password authentication failed")))
        return DbError(DbError::Kind::ProviderFailure,
                       QStringLiteral("The server %1:%2 refused the password for user %3.")
                           .arg(server.host)
                           .arg(server.port)
                           .arg(server.user));
    return DbError(DbError::Kind::ProviderFailure,
                   QStringLiteral("The %1 cannot be reached: %2")
                       .arg(describe(server), said.isEmpty() ? error.text().simplified() : said));
}

const QStringList& boardTables()
{
    static const QStringList tables{"BoardSlides", "Properties", "Users", "DatabasePassword"};
    return tables;
}

// The file holds the account digests: whatever mode it came with, only its owner may read it,
// nor its journal files. A file that refuses (another owner's) is used as it is.
void keepToOwner(const QString& file)
{
    static NamedFailureLogs logs(lcDb(), QStringLiteral("Keeping %1 to its owner"), Clock::wall());
    const auto owners = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    // The User flags tell what this process may do, not the file's mode: left out.
    const auto others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                        QFile::WriteOther | QFile::ExeOther;
    QStringList refused;
    for (const QString& path :
         {file, file + QStringLiteral("-wal"), file + QStringLiteral("-shm")}) {
        QFile part(path);
        const QFile::Permissions mode = part.permissions();
        if (part.exists() && (mode & others) && !part.setPermissions(mode & owners))
            refused << QStringLiteral("%1 (%2)").arg(path, part.errorString());
    }
    logs.report(file, refused.join(QStringLiteral(", ")));
}
} // namespace

BoardDatabase::BoardDatabase(const SqlDialect& dialect)
    : m_name(nextConnectionName()), m_dialect(&dialect)
{
    m_db = QSqlDatabase::addDatabase(dialect.driver(), m_name);
}

BoardDatabase::~BoardDatabase()
{
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_name);
}

std::unique_ptr<BoardDatabase> BoardDatabase::connectFile(const QString& file, int busyTimeoutMs)
{
    std::unique_ptr<BoardDatabase> db(new BoardDatabase(SqlDialect::sqlite()));
    // mode=rw never creates a file: a missing database must fail, not appear empty.
    QUrl uri = QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath());
    uri.setQuery(QStringLiteral("mode=rw"));
    db->m_db.setDatabaseName(uri.toString(QUrl::FullyEncoded));
    db->m_db.setConnectOptions(
        QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeoutMs));
    if (!db->m_db.open())
        throw RawSql::errorFrom(db->m_db.lastError(), file);
    return db;
}

std::unique_ptr<BoardDatabase> BoardDatabase::connectServer(const ServerAddress& server,
                                                            int busyTimeoutMs)
{
    if (!QSqlDatabase::isDriverAvailable(SqlDialect::postgresql().driver()))
        throw DbError(DbError::Kind::ProviderFailure,
                      QStringLiteral("The PostgreSQL driver of Qt (package libqt6sql6-psql) is "
                                     "not installed."));
    std::unique_ptr<BoardDatabase> db(new BoardDatabase(SqlDialect::postgresql()));
    db->m_db.setHostName(server.host);
    db->m_db.setPort(server.port);
    db->m_db.setDatabaseName(server.name);
    db->m_db.setUserName(server.user);
    db->m_db.setPassword(server.password);
    db->m_db.setConnectOptions(connectOptions(server, busyTimeoutMs));
    if (!db->m_db.open())
        throw notConnected(db->m_db.lastError(), server);
    db->setUpSession(busyTimeoutMs);
    db->nameBoard(server.boardName);
    return db;
}

std::unique_ptr<BoardDatabase> BoardDatabase::open(const InstallFolder& folder)
{
    const BrevixConfig& config = folder.config();
    if (config.engine() == BrevixConfig::Engine::PostgreSql)
        return openServer(config.server(), BoardSchema::databasePassword());
    return openFile(folder.databaseFile(), BoardSchema::databasePassword());
}

std::unique_ptr<BoardDatabase> BoardDatabase::openFile(const QString& file, const QString& password,
                                                       int busyTimeoutMs)
{
    if (!QFileInfo(file).isFile())
        throw DbError(DbError::Kind::ProviderFailure,
                      QStringLiteral("Could not find file '%1'.").arg(file));
    auto db = connectFile(file, busyTimeoutMs);
    db->verify(password);
    // Older files may still be in rollback mode; WAL lets the board read while the admin
    // program writes.
    db->setUpSession(busyTimeoutMs);
    keepToOwner(file);
    db->addMissingColumns();
    return db;
}

std::unique_ptr<BoardDatabase> BoardDatabase::openServer(const ServerAddress& server,
                                                         const QString& password, int busyTimeoutMs)
{
    auto db = connectServer(server, busyTimeoutMs);
    db->verify(password);
    db->addMissingColumns();
    return db;
}

std::unique_ptr<BoardDatabase>
BoardDatabase::create(const QString& file, const std::function<void(BoardDatabase&)>& fill)
{
    if (QFileInfo::exists(file))
        throw DbError(DbError::Kind::ProviderFailure,
                      QStringLiteral("The file '%1' already exists.").arg(file));
    if (const QString refusal = WriteTarget::refusal(file); !refusal.isEmpty())
        throw DbError(DbError::Kind::ProviderFailure,
                      QStringLiteral("The file '%1' could not be created: %2").arg(file, refusal));
    createBeside(file, fill);
    auto db = connectFile(file, defaultBusyTimeoutMs);
    db->setUpSession(defaultBusyTimeoutMs);
    return db;
}

void BoardDatabase::createBeside(const QString& file,
                                 const std::function<void(BoardDatabase&)>& fill)
{
    // Made under another name and renamed into place once whole: a creation that fails (a full
    // disk) leaves no file for every later open to refuse. The file holds the account digests,
    // so only its owner may read it, as the temporary file is made; SQLite gives its journal
    // files the mode of the main file.
    QTemporaryFile made(file + QStringLiteral(".XXXXXX"));
    if (!made.open())
        throw DbError(
            DbError::Kind::ProviderFailure,
            QStringLiteral("The file '%1' could not be created: %2").arg(file, made.errorString()));
    made.close();
    {
        const auto db = connectFile(made.fileName(), defaultBusyTimeoutMs);
        BoardSchema::create(db->m_db, db->dialect());
        if (fill)
            fill(*db);
    }
    if (!QFile::rename(made.fileName(), file))
        throw DbError(DbError::Kind::ProviderFailure,
                      QStringLiteral("The file '%1' could not be created: it exists already or "
                                     "the folder refuses it.")
                          .arg(file));
}

std::unique_ptr<BoardDatabase> BoardDatabase::createOnServer(const ServerAddress& server)
{
    auto db = connectServer(server, defaultBusyTimeoutMs);
    if (db->countBoardTables() > 0)
        throw DbError(DbError::Kind::ProviderFailure,
                      QStringLiteral("The %1 holds Board tables already.").arg(describe(server)));
    BoardSchema::create(db->m_db, db->dialect());
    return db;
}

bool BoardDatabase::serverHasBoardTables(const ServerAddress& server)
{
    return connectServer(server, defaultBusyTimeoutMs)->countBoardTables() > 0;
}

void BoardDatabase::setUpSession(int busyTimeoutMs)
{
    m_busyTimeoutMs = busyTimeoutMs;
    for (const QString& statement : m_dialect->sessionSetup(busyTimeoutMs)) {
        QSqlQuery query(m_db);
        // A read-only file keeps its journal mode, which is harmless; the statement is logged
        // and the connection used as it is.
        if (!query.exec(statement))
            qCInfo(lcDb).noquote()
                << "BoardDatabase:" << statement << "was not taken:" << query.lastError().text();
    }
}

void BoardDatabase::nameBoard(const QString& board)
{
    m_boardName = board;
    // The board role's row policy on Boards reads it. Not counted as a statement of the pass.
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("SELECT set_config('brevix.board', ?, false)"));
    query.addBindValue(board);
    if (!query.exec())
        throw RawSql::errorFrom(query.lastError(), query.lastQuery());
}

int BoardDatabase::countBoardTables()
{
    QSqlQuery names = run(m_dialect->tableNames());
    int found = 0;
    while (names.next()) {
        if (boardTables().contains(names.value(0).toString(), Qt::CaseInsensitive))
            ++found;
    }
    return found;
}

void BoardDatabase::verify(const QString& password)
{
    // Anything unreadable here (not SQLite, damaged, tables missing) is the generic failure.
    if (countBoardTables() != boardTables().size())
        throw DbError(DbError::Kind::ProviderFailure,
                      QStringLiteral("'%1' is not a Brevix database.").arg(m_db.databaseName()));
    QSqlQuery check = run(QStringLiteral("SELECT PasswordCheck FROM DatabasePassword"));
    if (!check.next() || check.value(0).toString() != BoardSchema::passwordCheck(password))
        throw DbError(DbError::Kind::WrongPassword, QStringLiteral("Not a valid password."));
}

void BoardDatabase::addMissingColumns()
{
    // The board opens its database at every pass: one that cannot take the columns (read-only,
    // locked for longer than the wait) is one repeating failure. Its slides read as before.
    static NamedFailureLogs logs(lcDb(), QStringLiteral("Adding the optional columns to %1"),
                                 Clock::wall());
    try {
        BoardSchema::addMissingColumns(m_db, dialect());
        logs.cleared(m_db.databaseName());
    } catch (const DbError& error) {
        logs.failed(m_db.databaseName(), error.describe());
    }
}

QSqlQuery BoardDatabase::run(const QString& sql, const QVariantList& values)
{
    ++m_statementsRun;
    // Within a transaction a new connection would run the rest outside it: the failure ends it.
    const bool inTransaction = RawSql::isInTransaction(m_db);
    if (!inTransaction && connectionLost())
        reconnect();
    try {
        return execute(sql, values);
    } catch (const DbError& error) {
        if (inTransaction || !connectionLost())
            throw;
        // Ended between two statements, so this one never ran: it runs on a new connection.
        reconnectAfter(error);
        return execute(sql, values);
    }
}

void BoardDatabase::inTransaction(const QString& what, const std::function<void()>& work)
{
    if (connectionLost())
        reconnect();
    bool begun = false;
    try {
        RawSql::inTransaction(m_db, what, [&] {
            begun = true;
            work();
        });
    } catch (const DbError& error) {
        // Only a transaction that could not even begin is begun again.
        if (begun || !connectionLost())
            throw;
        reconnectAfter(error);
        RawSql::inTransaction(m_db, what, work);
    }
}

void BoardDatabase::reconnectAfter(const DbError& error)
{
    qCWarning(lcDb).noquote() << "BoardDatabase: the connection to" << m_db.databaseName()
                              << "was ended:" << error.message();
    reconnect();
}

bool BoardDatabase::connectionLost() const
{
    // A file's connection is never ended from outside; a server's driver knows when it was.
    return m_dialect->server() && !m_db.isOpen();
}

void BoardDatabase::reconnect()
{
    m_db.close();
    if (!m_db.open())
        throw DbError(DbError::Kind::ProviderFailure,
                      QStringLiteral("The connection to the database server was lost and the "
                                     "server cannot be reached now: %1")
                          .arg(m_db.lastError().text()));
    setUpSession(m_busyTimeoutMs);
    if (m_dialect->server())
        nameBoard(m_boardName);
    qCInfo(lcDb).noquote() << "BoardDatabase: connected to" << m_db.databaseName() << "again";
}

QSqlQuery BoardDatabase::execute(const QString& sql, const QVariantList& values)
{
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    // The server prepares no table changes; a statement without values needs no preparing.
    if (values.isEmpty()) {
        if (!query.exec(sql))
            throw RawSql::errorFrom(query.lastError(), sql);
        return query;
    }
    if (!query.prepare(sql))
        throw RawSql::errorFrom(query.lastError(), sql);
    for (const QVariant& value : values)
        query.addBindValue(value);
    if (!query.exec())
        throw RawSql::errorFrom(query.lastError(), sql);
    return query;
}

qint64 BoardDatabase::insert(const QString& sql, const QVariantList& values)
{
    QSqlQuery inserted = run(sql + QStringLiteral(" RETURNING ") + m_dialect->rowKey(), values);
    if (!inserted.next())
        throw RawSql::errorFrom(inserted.lastError(), sql);
    return inserted.value(0).toLongLong();
}

const ServerDialect& BoardDatabase::serverDialect() const
{
    if (const ServerDialect* server = m_dialect->server())
        return *server;
    throw DbError(DbError::Kind::ProviderFailure,
                  QStringLiteral("%1 is no server database.").arg(m_db.databaseName()));
}
