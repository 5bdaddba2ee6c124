/*
 * Runs raw SQL on a QSqlDatabase and turns each engine failure into a provider-failure DbError,
 * with the statement or a caller's label as context. inTransaction wraps caller work in begin and
 * commit, and keeps the connection's name in a per-thread set while the work runs, which is what
 * isInTransaction checks.
 */
#include "RawSql.h"

#include <QScopeGuard>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

namespace RawSql
{

DbError errorFrom(const QSqlError& error, const QString& context)
{
    return DbError(DbError::Kind::ProviderFailure,
                   QStringLiteral("%1: %2").arg(context, error.text()));
}

void exec(QSqlDatabase& db, const QString& sql)
{
    QSqlQuery query(db);
    if (!query.exec(sql))
        throw errorFrom(query.lastError(), sql);
}

QStringList names(QSqlDatabase& db, const QString& sql)
{
    QStringList names;
    QSqlQuery query(db);
    if (!query.exec(sql))
        throw errorFrom(query.lastError(), sql);
    while (query.next())
        names << query.value(0).toString();
    return names;
}

namespace
{
// The connections in a transaction; a connection belongs to the thread that opened it.
thread_local QSet<QString> inTransactionNow;
} // namespace

bool isInTransaction(const QSqlDatabase& db)
{
    return inTransactionNow.contains(db.connectionName());
}

QString insertStatement(const QString& table, const QStringList& columns)
{
    QStringList marks;
    // One mark per column, so table t with columns a and b gives "INSERT INTO t (a, b) VALUES (?,
    // ?)".
    marks.fill(QStringLiteral("?"), columns.size());
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
}

void inTransaction(QSqlDatabase& db, const QString& what, const std::function<void()>& work)
{
    if (!db.transaction())
        throw errorFrom(db.lastError(), what);
    inTransactionNow.insert(db.connectionName());
    // The guard drops the name on every way out, a failed commit or any exception included, so
    // isInTransaction stops reporting a finished transaction.
    const auto ended = qScopeGuard([&] { inTransactionNow.remove(db.connectionName()); });
    try {
        work();
    } catch (const DbError&) {
        db.rollback();
        throw;
    }
    if (!db.commit())
        throw errorFrom(db.lastError(), what);
}

} // namespace RawSql
