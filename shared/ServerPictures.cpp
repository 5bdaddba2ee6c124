/*
 * Runs the queries on the server's BackgroundPictures table; store and stamps take their SQL from
 * the server dialect, and the lookups by name throw DbError::noCurrentRow() when no row matches.
 */
#include "ServerPictures.h"

#include "BoardDatabase.h"
#include "engine/ServerDialect.h"

#include <QSqlQuery>

namespace ServerPictures
{

void store(BoardDatabase& db, const QString& name, const QByteArray& content)
{
    db.run(db.serverDialect().storePicture(), {name, content});
}

QStringList names(BoardDatabase& db)
{
    QSqlQuery query = db.run(QStringLiteral("SELECT Name FROM BackgroundPictures ORDER BY Name"));
    QStringList result;
    while (query.next())
        result << query.value(0).toString();
    return result;
}

QList<Stamp> stamps(BoardDatabase& db)
{
    QSqlQuery query = db.run(db.serverDialect().pictureStamps());
    QList<Stamp> result;
    // Each stamp takes the first column as the name and the second as the modified time, both as
    // text.
    while (query.next())
        result.append({query.value(0).toString(), query.value(1).toString()});
    return result;
}

QByteArray content(BoardDatabase& db, const QString& name)
{
    QSqlQuery query =
        db.run(QStringLiteral("SELECT Content FROM BackgroundPictures WHERE Name = ?"), {name});
    if (!query.next())
        throw DbError::noCurrentRow();
    return query.value(0).toByteArray();
}

qint64 size(BoardDatabase& db, const QString& name)
{
    // octet_length lets the server count the bytes, so the content itself is not fetched.
    QSqlQuery query = db.run(
        QStringLiteral("SELECT octet_length(Content) FROM BackgroundPictures WHERE Name = ?"),
        {name});
    if (!query.next())
        throw DbError::noCurrentRow();
    return query.value(0).toLongLong();
}

bool isPlainFileName(const QString& name)
{
    // Rejects empty names, names starting with a dot (hidden files, "." and "..") and any with
    // either path separator, so joining the name to a folder stays inside it.
    return !name.isEmpty() && !name.startsWith(QLatin1Char('.')) &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
}

} // namespace ServerPictures
