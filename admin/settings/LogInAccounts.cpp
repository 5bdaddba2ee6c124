/*
 * Checks a user name and password against the rows of table Users. When the matching row still
 * holds the password as typed, it rewrites that row with a digest. A database failure during the
 * scan propagates as DbError; only a failure of the rewrite is swallowed.
 */
#include "LogInAccounts.h"

#include "BoardDatabase.h"
#include "BoardQueries.h"
#include "PasswordCheck.h"
#include "PasswordHash.h"
#include "ReaderRecordset.h"

bool LogInAccounts::contains(BoardDatabase& db, const QString& userName, const QString& password)
{
    const std::optional<Match> match = findMatch(db, userName, password);
    if (!match)
        return false;
    // The rewrite happens only after a successful match, so the digest written is of a password
    // the user has just proved.
    if (match->storedAsTyped)
        storeDigest(db, match->id, password);
    return true;
}

std::optional<LogInAccounts::Match>
LogInAccounts::findMatch(BoardDatabase& db, const QString& userName, const QString& password)
{
    ReaderRecordset users(db,
                          QStringLiteral("SELECT ID, UserName, UserPassword FROM Users ORDER BY %1")
                              .arg(QLatin1String(BoardQueries::userOrder())));
    for (; !users.isEof(); users.moveNext()) {
        const QString stored = users.text(QStringLiteral("UserPassword"));
        // The name is compared first, so the password check, which may cost a full digest
        // derivation, runs only for rows with this exact name. The first such row whose password
        // matches wins, in the order userOrder gives.
        if (users.text(QStringLiteral("UserName")) == userName &&
            PasswordCheck::matches(stored, password))
            return Match{users.text(QStringLiteral("ID")).toLongLong(),
                         PasswordCheck::isStoredAsTyped(stored)};
    }
    return std::nullopt;
}

void LogInAccounts::storeDigest(BoardDatabase& db, qint64 id, const QString& password)
{
    try {
        // The new digest gets a fresh salt, so it differs from any other digest of the same
        // password.
        db.run(QStringLiteral("UPDATE Users SET UserPassword = ? WHERE ID = ?"),
               {PasswordHash::hash(password), id});
    } catch (const DbError&) {
        // The user proved the password, so the log-in stands; the digest is written at a
        // later log-in when the file can be written again.
    }
}
