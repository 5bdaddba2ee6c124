/*
 * Wraps the board's settings row for reads and writes through BoardQueries; a Settings without a
 * database throws from connection(), while readOrEmpty and the zip-code readers turn failures into
 * empty text or defaults, each in its own way.
 */
#include "Settings.h"

#include "BoardDatabase.h"
#include "BoardQueries.h"
#include "DbError.h"
#include "Logging.h"

BoardDatabase& Settings::connection() const
{
    if (!m_db)
        throw DbError(DbError::Kind::ProviderFailure, QStringLiteral("no open database"));
    return *m_db;
}

QString Settings::read(const QString& column) const
{
    return BoardQueries::readProperty(connection(), column);
}

void Settings::write(const QString& column, const QString& value) const
{
    BoardQueries::writeProperty(connection(), column, value);
}

QString Settings::readOrEmpty(const QString& column) const
{
    // No database gives empty text without a warning, unlike a failed read.
    if (!m_db)
        return QString();
    try {
        return read(column);
    } catch (const DbError& error) {
        // No settings row, or an older file without the column.
        qCWarning(lcDb).noquote() << "Settings: cannot read" << column
                                  << "from the settings, using its default:" << error.describe();
        return QString();
    }
}

namespace
{
// An empty stored zip code means the built-in default.
QString orDefaultZipCode(const QString& zip)
{
    return zip.isEmpty() ? QStringLiteral("14588") : zip;
}
} // namespace

QString Settings::zipCode() const
{
    return orDefaultZipCode(readOrEmpty(QStringLiteral("ZipCode")));
}

QString Settings::storedZipCode() const
{
    // Unlike zipCode(), the stored text comes back as is, empty when unset, so a caller can tell
    // unset from the default.
    try {
        return read(QStringLiteral("ZipCode"));
    } catch (const DbError& error) {
        qCWarning(lcDb).noquote() << "Settings::storedZipCode: the zip code cannot be read:"
                                  << error.describe();
        return QString();
    }
}

QString Settings::weatherSiteAddress() const
{
    return readOrEmpty(QStringLiteral("WeatherSiteAddress"));
}

Settings::WeatherPlace Settings::weatherPlace() const
{
    try {
        return {orDefaultZipCode(read(QStringLiteral("ZipCode"))),
                read(QStringLiteral("WeatherSiteAddress"))};
    } catch (const DbError& error) {
        // A file without a settings row is read: its settings are the defaults.
        if (error.kind() != DbError::Kind::NoCurrentRow)
            throw;
        // Unlike readOrEmpty, only NoCurrentRow falls back to the defaults; every other DbError
        // goes to the caller.
        return {orDefaultZipCode(QString()), QString()};
    }
}
