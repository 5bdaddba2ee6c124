#pragma once

#include <QString>

class BoardDatabase;

// The settings: the values of the one row of table Properties, which both programs read and
// the admin program writes. Every reader and writer of a setting goes through this class.
class Settings
{
public:
    // Without a connection (null) reads and writes throw, and the defaults are given.
    explicit Settings(BoardDatabase* db) : m_db(db) {}

    // Throw DbError: NoCurrentRow when the table has no row, ProviderFailure without a
    // connection or for a column that is not a setting.
    QString read(const QString& column) const;
    void write(const QString& column, const QString& value) const;

    // The value, or its default when it cannot be read (logged).
    QString zipCode() const;
    // The zip code as stored, which the admin program shows and edits: empty when unset or when
    // it cannot be read (logged).
    QString storedZipCode() const;
    QString weatherSiteAddress() const;
    // Where the temperature is fetched for and from: the zip code (its default when unset) and
    // the weather site, the defaults without a settings row. Throws DbError when the settings
    // cannot be read, so that a reader can keep what it read last rather than fall back.
    struct WeatherPlace {
        QString zipCode;
        QString siteAddress;
    };
    WeatherPlace weatherPlace() const;
    // The value, or empty when it cannot be read (logged): the setting's default then holds.
    QString readOrEmpty(const QString& column) const;

private:
    BoardDatabase& connection() const;

    BoardDatabase* m_db;
};
