#pragma once

#include <QString>

class BoardDatabase;

// The accounts of table Users as the log-in sees them.
class LogInAccounts
{
public:
    // True when some row carries exactly this name and a matching password. A row whose name
    // matches but whose password does not is passed over like any other. Throws DbError.
    static bool contains(BoardDatabase& db, const QString& userName, const QString& password);
};
