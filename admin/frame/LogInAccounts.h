#pragma once

#include <QString>
#include <optional>

class BoardDatabase;

// The accounts of table Users as the log-in sees them.
class LogInAccounts
{
public:
    // True when some row carries exactly this name and a matching password. A row whose name
    // matches but whose password does not is passed over like any other. A matching row whose
    // password is still stored as typed (an older file), or whose digest is outdated, gets a
    // new digest. Each row that carries the name costs one digest, and a name no row carries
    // costs one as well, so the time taken does not tell which names exist. Throws DbError.
    static bool contains(BoardDatabase& db, const QString& userName, const QString& password);

private:
    struct Match {
        qint64 id;
        bool wantsNewDigest;
    };

    static std::optional<Match> findMatch(BoardDatabase& db, const QString& userName,
                                          const QString& password);
    static void storeDigest(BoardDatabase& db, qint64 id, const QString& password);
};
