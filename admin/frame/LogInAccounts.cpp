/*
 * Checks a user name and password against the Users table. When a match is found and its stored
 * value should be replaced, a fresh digest is written. contains calls findMatch and, on a match,
 * storeDigest.
 */
#include "LogInAccounts.h"

#include "BoardDatabase.h"
#include "BoardQueries.h"
#include "Logging.h"
#include "PasswordCheck.h"
#include "PasswordHash.h"
#include "ReaderRecordset.h"

bool LogInAccounts::contains(BoardDatabase& db, const QString& userName, const QString& password)
{
    const std::optional<Match> match = findMatch(db, userName, password);
    if (!match)
        return false;
    if (match->wantsNewDigest)
        storeDigest(db, match->id, password);
    return true;
}

std::optional<LogInAccounts::Match>
LogInAccounts::findMatch(BoardDatabase& db, const QString& userName, const QString& password)
{
    ReaderRecordset users(db,
                          QStringLiteral("SELECT ID, UserName, UserPassword FROM Users ORDER BY %1")
                              .arg(BoardQueries::userOrder(db)));
    bool nameFound = false;
    // Every row is read in the query's order, with the names compared exactly. With duplicate
    // names, each such row's password is tried in turn until one matches.
    for (; !users.isEof(); users.moveNext()) {
        if (users.text(QStringLiteral("UserName")) != userName)
            continue;
        nameFound = true;
        const QString stored = users.text(QStringLiteral("UserPassword"));
        if (PasswordCheck::matches(stored, password))
            return Match{users.text(QStringLiteral("ID")).toLongLong(),
                         PasswordCheck::wantsNewDigest(stored)};
    }
    // This is called only when no row carries the name at all, not when the name exists but the
    // password is wrong.
    if (!nameFound)
        PasswordCheck::refuseUnknownAccount(password);
    return std::nullopt;
}

void LogInAccounts::storeDigest(BoardDatabase& db, qint64 id, const QString& password)
{
    try {
        // The new digest replaces the stored value for that row only.
        db.run(QStringLiteral("UPDATE Users SET UserPassword = ? WHERE ID = ?"),
               {PasswordHash::hash(password), id});
    } catch (const DbError& error) {
        // The user proved the password, so the log-in stands; the digest is written at a
        // later log-in when the file can be written again.
        qCWarning(lcDb).noquote() << "LogInAccounts::storeDigest: the new password digest of "
                                     "account"
                                  << id << "was not written:" << error.describe();
    }
}
