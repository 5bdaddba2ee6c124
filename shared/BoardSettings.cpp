/*
 * Reads single values from the Properties row of an open board database. A missing connection or
 * any DbError from the read becomes an empty string, so each setting falls back to its default: a
 * fixed zip code, or an empty weather address.
 */
#include "BoardSettings.h"

#include "BoardDatabase.h"
#include "BoardQueries.h"
#include "DbError.h"
#include "Logging.h"

namespace
{
QString readOrEmpty(BoardDatabase* db, const QString& column)
{
    if (!db)
        return QString();
    try {
        return BoardQueries::readProperty(*db, column);
    } catch (const DbError& error) {
        // No settings row, or an older file without the column.
        qCWarning(lcDb).noquote() << "BoardSettings: cannot read" << column
                                  << "from the settings, using its default:" << error.describe();
        return QString();
    }
}
} // namespace

namespace BoardSettings
{

QString zipCode(BoardDatabase* db)
{
    const QString zip = readOrEmpty(db, QStringLiteral("ZipCode"));
    // An empty stored value counts as unset, just like a failed read.
    return zip.isEmpty() ? QStringLiteral("14588") : zip;
}

QString weatherSiteAddress(BoardDatabase* db)
{
    return readOrEmpty(db, QStringLiteral("WeatherSiteAddress"));
}

} // namespace BoardSettings
