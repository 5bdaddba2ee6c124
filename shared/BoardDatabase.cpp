#include "BoardDatabase.h"

#include "BoardSchema.h"
#include "Clock.h"
#include "Logging.h"
#include "NamedFailureLogs.h"

#include <QAtomicInt>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSqlError>
#include <QUrl>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace
{
QString nextConnectionName()
{
    static QAtomicInt counter;
    return QStringLiteral("brevix-%1").arg(counter.fetchAndAddRelaxed(1));
}

// The file holds the account digests, so only its owner may read it. SQLite gives its journal
// files the mode of the main file, and an empty file is a valid new database.
void createOwnerOnlyFile(const QString& file)
{
    const int fd = ::open(QFile::encodeName(file).constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0)
        throw DbError(DbError::Kind::ProviderFailure,
                      QStringLiteral("The file '%1' could not be created: %2")
                          .arg(file, QString::fromLocal8Bit(std::strerror(errno))));
    ::close(fd);
}
} // namespace

BoardDatabase::BoardDatabase(const QString& file, int busyTimeoutMs) : m_name(nextConnectionName())
{
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    // mode=rw never creates a file: a missing database must fail, not appear empty.
    QUrl uri = QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath());
    uri.setQuery(QStringLiteral("mode=rw"));
    m_db.setDatabaseName(uri.toString(QUrl::FullyEncoded));
    m_db.setConnectOptions(
        QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeoutMs));
}

BoardDatabase::~BoardDatabase()
{
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_name);
}

std::unique_ptr<BoardDatabase> BoardDatabase::open(const QString& file)
{
    return open(file, BoardSchema::databasePassword());
}

std::unique_ptr<BoardDatabase> BoardDatabase::open(const QString& file, const QString& password,
                                                   int busyTimeoutMs)
{
    const QFileInfo info(file);
    if (!info.isFile())
        throw DbError(DbError::Kind::ProviderFailure,
                      QStringLiteral("Could not find file '%1'.").arg(file));
    std::unique_ptr<BoardDatabase> db(new BoardDatabase(file, busyTimeoutMs));
    if (!db->m_db.open())
        throw errorFrom(db->m_db.lastError(), file);
    db->verify(password);
    db->addMissingColumns(file);
    return db;
}

std::unique_ptr<BoardDatabase> BoardDatabase::create(const QString& file)
{
    if (QFileInfo::exists(file))
        throw DbError(DbError::Kind::ProviderFailure,
                      QStringLiteral("The file '%1' already exists.").arg(file));
    createOwnerOnlyFile(file);
    std::unique_ptr<BoardDatabase> db(new BoardDatabase(file, defaultBusyTimeoutMs));
    if (!db->m_db.open())
        throw errorFrom(db->m_db.lastError(), file);
    BoardSchema::create(db->m_db);
    return db;
}

void BoardDatabase::verify(const QString& password)
{
    // Anything unreadable here (not SQLite, damaged, tables missing) is the generic failure.
    QSqlQuery tables =
        run(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name IN "
                           "('BoardSlides', 'Properties', 'Users', 'DatabasePassword')"));
    if (!tables.next() || tables.value(0).toInt() != 4)
        throw DbError(DbError::Kind::ProviderFailure,
                      QStringLiteral("'%1' is not a Brevix database.").arg(m_db.databaseName()));
    QSqlQuery check = run(QStringLiteral("SELECT PasswordCheck FROM DatabasePassword"));
    if (!check.next() || check.value(0).toString() != BoardSchema::passwordCheck(password))
        throw DbError(DbError::Kind::WrongPassword, QStringLiteral("Not a valid password."));
    // Older files may still be in rollback mode; WAL lets the board read while the admin
    // program writes. A read-only file keeps its mode, which is harmless.
    QSqlQuery(m_db).exec(QStringLiteral("PRAGMA journal_mode=WAL"));
}

void BoardDatabase::addMissingColumns(const QString& file)
{
    // The board opens its file at every pass: a file that cannot take the columns (read-only,
    // locked for longer than the wait) is one repeating failure. Its slides read as before.
    static QMutex guard;
    static NamedFailureLogs logs(lcDb(), QStringLiteral("Adding the showing window columns to %1"),
                                 Clock::wall());
    try {
        BoardSchema::addMissingColumns(m_db);
        const QMutexLocker locked(&guard);
        logs.cleared(file);
    } catch (const DbError& error) {
        const QMutexLocker locked(&guard);
        logs.failed(file, error.describe());
    }
}

QSqlQuery BoardDatabase::run(const QString& sql, const QVariantList& values)
{
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        throw errorFrom(query.lastError(), sql);
    for (const QVariant& value : values)
        query.addBindValue(value);
    if (!query.exec())
        throw errorFrom(query.lastError(), sql);
    return query;
}

DbError BoardDatabase::errorFrom(const QSqlError& error, const QString& context)
{
    // Every engine failure (busy, locked, damaged, gone) is the provider's generic failure.
    return DbError(DbError::Kind::ProviderFailure,
                   QStringLiteral("%1: %2").arg(context, error.text()));
}
