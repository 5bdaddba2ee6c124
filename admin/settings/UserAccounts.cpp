/*
 * Thin queries over table Users on the given database, each run afresh on every call with nothing
 * cached. Errors from the database calls propagate to the caller.
 */
#include "UserAccounts.h"

#include "BoardDatabase.h"
#include "BoardQueries.h"
#include "EditorRecordset.h"
#include "ReaderRecordset.h"

std::unique_ptr<EditorRecordset> UserAccounts::openForEditing() const
{
    // The recordset is opened on the whole table in the order BoardQueries gives.
    return std::make_unique<EditorRecordset>(m_db, QStringLiteral("Users"),
                                             QLatin1String(BoardQueries::userOrder()));
}

bool UserAccounts::nameTaken(const QString& name) const
{
    // Every name is read and compared in C++, so the comparison does not depend on the database's
    // collation.
    ReaderRecordset names(m_db, QStringLiteral("SELECT UserName FROM Users ORDER BY %1")
                                    .arg(BoardQueries::userOrder(m_db)));
    for (; !names.isEof(); names.moveNext()) {
        if (names.text(QStringLiteral("UserName")) == name)
            return true;
    }
    return false;
}

qint64 UserAccounts::count() const
{
    QSqlQuery count = m_db.run(QStringLiteral("SELECT COUNT(*) FROM Users"));
    // A query with no row counts as 0.
    return count.next() ? count.value(0).toLongLong() : 0;
}
