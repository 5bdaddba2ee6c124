#pragma once

#include "DbError.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariantList>
#include <memory>

class QSqlError;

// One open connection to a Board database file. Each owner opens its own; the connection is
// closed and removed from Qt's registry when the object goes.
class BoardDatabase
{
public:
    // How long a statement waits for another program's lock before it fails.
    static constexpr int defaultBusyTimeoutMs = 5000;

    // Opens an existing file and checks that it is a Board database with the given password.
    // Throws DbError: ProviderFailure for a missing, foreign or locked file, WrongPassword on a
    // mismatch.
    static std::unique_ptr<BoardDatabase> open(const QString& file);
    static std::unique_ptr<BoardDatabase> open(const QString& file, const QString& password,
                                               int busyTimeoutMs = defaultBusyTimeoutMs);
    // Makes a new file with the empty tables. Throws DbError when the file already exists.
    static std::unique_ptr<BoardDatabase> create(const QString& file);

    ~BoardDatabase();
    BoardDatabase(const BoardDatabase&) = delete;
    BoardDatabase& operator=(const BoardDatabase&) = delete;

    QSqlDatabase& connection() { return m_db; }
    // Prepares and runs a statement with its values bound in order; throws DbError.
    QSqlQuery run(const QString& sql, const QVariantList& values = {});

    static DbError errorFrom(const QSqlError& error, const QString& context);

private:
    BoardDatabase(const QString& file, int busyTimeoutMs);
    void verify(const QString& password);
    void addMissingColumns(const QString& file);

    QString m_name;
    QSqlDatabase m_db;
};
