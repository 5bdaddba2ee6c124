#pragma once

#include <QString>
#include <memory>

class BoardDatabase;
class EditorRecordset;

// Table Users as the accounts window and the log-in switch see it. Every call throws DbError.
class UserAccounts
{
public:
    explicit UserAccounts(BoardDatabase& db) : m_db(db) {}

    // The accounts for the accounts window, in name order.
    std::unique_ptr<EditorRecordset> openForEditing() const;
    // Names compare exactly: "admin" beside "Admin" is another account.
    bool nameTaken(const QString& name) const;
    qint64 count() const;

private:
    BoardDatabase& m_db;
};
