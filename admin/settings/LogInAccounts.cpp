#include "LogInAccounts.h"

#include "BoardQueries.h"
#include "PasswordCheck.h"
#include "ReaderRecordset.h"

bool LogInAccounts::contains(BoardDatabase& db, const QString& userName, const QString& password)
{
    ReaderRecordset users(db, QStringLiteral("SELECT UserName, UserPassword FROM Users ORDER BY %1")
                                  .arg(QLatin1String(BoardQueries::userOrder())));
    for (; !users.isEof(); users.moveNext()) {
        if (users.text(QStringLiteral("UserName")) == userName &&
            PasswordCheck::matches(users.text(QStringLiteral("UserPassword")), password))
            return true;
    }
    return false;
}
