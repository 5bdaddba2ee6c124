#pragma once

#include "DbError.h"

#include <QSqlDatabase>
#include <QStringList>
#include <functional>

class QSqlError;

// Statements on a bare connection, below the BoardDatabase wrapper: what the schema runs while
// a connection opens, and what everything on a connection shares. Each throws DbError.
namespace RawSql
{

// Every engine failure (busy, locked, damaged, gone) is the provider's generic failure.
DbError errorFrom(const QSqlError& error, const QString& context);
void exec(QSqlDatabase& db, const QString& sql);
// The first column of every row the query gives.
QStringList names(QSqlDatabase& db, const QString& sql);
// "INSERT INTO table (columns) VALUES (?, ...)", a value bound for each column in order.
QString insertStatement(const QString& table, const QStringList& columns);
// Runs the work in one transaction: all of it or, when it throws DbError, none of it.
void inTransaction(QSqlDatabase& db, const QString& what, const std::function<void()>& work);
// Whether the connection runs inTransaction's work now (on this thread, as every connection).
bool isInTransaction(const QSqlDatabase& db);

} // namespace RawSql
