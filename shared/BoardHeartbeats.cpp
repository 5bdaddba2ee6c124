/*
 * Stores and reads the heartbeat rows of the Boards table on either engine, building each
 * statement from one column list so that the written order, the bound values and the read
 * positions agree. record() upserts one row keyed by Name, all() reads every row back in
 * case-blind name order, askForPictures() stamps every row with a request time, and
 * pictureAskedAt() reads one board's stamp. Moments cross the engine boundary as fractional
 * seconds through epoch() and moment(), and the dialect's fromEpoch and toEpoch wrap the
 * placeholders and columns so that each engine converts them to and from its own time type.
 */
#include "BoardHeartbeats.h"

#include "BoardDatabase.h"
#include "engine/ServerDialect.h"
#include "engine/SqlDialect.h"

#include <QSqlQuery>

namespace BoardHeartbeats
{

namespace
{
// Moments travel as seconds since the epoch: no time zone of the engine or of either program
// can shift them.
QVariant epoch(const QDateTime& moment)
{
    // An invalid moment binds as a null of type double, not an untyped null, so the placeholder
    // still gets a type; a valid one goes as seconds, e.g. 1500 ms since the epoch becomes 1.5.
    return moment.isValid() ? QVariant(double(moment.toMSecsSinceEpoch()) / 1000.0)
                            : QVariant(QMetaType(QMetaType::Double));
}

QDateTime moment(const QVariant& epoch)
{
    if (epoch.isNull())
        return QDateTime();
    // Seconds are turned back into milliseconds with rounding, so 1.5 gives 1500 ms in UTC; a null
    // column gives an invalid QDateTime, which heartbeats use to mean never.
    return QDateTime::fromMSecsSinceEpoch(qRound64(epoch.toDouble() * 1000.0), Qt::UTC);
}

// The columns a heartbeat writes, in the order record() binds them; PictureAskedAt is the
// admin program's.
QStringList writtenColumns(bool withThumbnail)
{
    // These nine names are positions 0 to 8 for both record()'s values and all()'s query.value()
    // indices, so reordering one means reordering all three.
    QStringList columns{"Name",  "Host",      "ProgramVersion", "LastSeen",   "ShownSlide",
                        "State", "StartedAt", "ScreenSize",     "LastWarning"};
    // Thumbnail goes last, so leaving it out shifts no other position.
    if (withThumbnail)
        columns << QStringLiteral("Thumbnail");
    return columns;
}

bool isMoment(const QString& column)
{
    // These columns use the dialect's time type, so they are the only ones that pass through
    // fromEpoch or toEpoch.
    return column == QLatin1String("LastSeen") || column == QLatin1String("StartedAt") ||
           column == QLatin1String("PictureAskedAt");
}

QString upsert(const SqlDialect& dialect, bool withThumbnail)
{
    const QStringList columns = writtenColumns(withThumbnail);
    QStringList values;
    QStringList updates;
    for (const QString& column : columns) {
        // A moment's placeholder is wrapped so that the engine converts the bound seconds into its
        // time type; every other value binds as is.
        values << (isMoment(column) ? dialect.fromEpoch(QStringLiteral("?")) : QStringLiteral("?"));
        // Name is the conflict key and stays out of the SET list. A column missing from the list
        // keeps its stored value, so without the thumbnail both Thumbnail and PictureAskedAt are
        // kept.
        if (column != QLatin1String("Name"))
            updates << QStringLiteral("%1 = excluded.%1").arg(column);
    }
    // Without the thumbnail, for example, this gives 9 columns, 9 placeholders and 8 assignments;
    // the ON CONFLICT (Name) target relies on Name being the primary key that BoardSchema creates.
    return QStringLiteral("INSERT INTO Boards (%1) VALUES (%2) ON CONFLICT (Name) DO UPDATE SET %3")
        .arg(columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")),
             updates.join(QStringLiteral(", ")));
}

QString selectAll(const SqlDialect& dialect)
{
    // This gives 11 columns: the 10 written ones plus PictureAskedAt, which all() reads at index
    // 10 after Thumbnail at 9.
    QStringList columns = writtenColumns(true) << QStringLiteral("PictureAskedAt");
    for (QString& column : columns)
        column = isMoment(column) ? dialect.toEpoch(column) : column;
    return QStringLiteral("SELECT %1 FROM Boards ORDER BY %2")
        .arg(columns.join(QStringLiteral(", ")), dialect.caseBlind(QStringLiteral("Name")));
}
} // namespace

void record(BoardDatabase& db, const BoardHeartbeat& heartbeat, bool withThumbnail)
{
    // These values follow writtenColumns() one for one; a mismatch would store values under the
    // wrong names without any error.
    QVariantList values{heartbeat.name,
                        heartbeat.host,
                        heartbeat.programVersion,
                        epoch(heartbeat.lastSeen),
                        heartbeat.shownSlide,
                        heartbeat.state,
                        epoch(heartbeat.startedAt),
                        heartbeat.screenSize,
                        heartbeat.lastWarning};
    if (withThumbnail)
        values << heartbeat.thumbnail;
    db.run(upsert(db.dialect(), withThumbnail), values);
}

QList<BoardHeartbeat> all(BoardDatabase& db)
{
    // The rows come back sorted by the dialect's case-blind form of Name.
    QSqlQuery query = db.run(selectAll(db.dialect()));
    QList<BoardHeartbeat> boards;
    while (query.next()) {
        BoardHeartbeat board;
        board.name = query.value(0).toString();
        board.host = query.value(1).toString();
        board.programVersion = query.value(2).toString();
        board.lastSeen = moment(query.value(3));
        board.shownSlide = query.value(4).toString();
        board.state = query.value(5).toString();
        board.startedAt = moment(query.value(6));
        board.screenSize = query.value(7).toString();
        board.lastWarning = query.value(8).toString();
        board.thumbnail = query.value(9).toByteArray();
        // A board that was never asked has a null here, which moment() turns into an invalid
        // pictureAskedAt.
        board.pictureAskedAt = moment(query.value(10));
        boards << board;
    }
    return boards;
}

void askForPictures(BoardDatabase& db, const QDateTime& now)
{
    // There is no WHERE clause: every board's row gets the same request time in one statement.
    db.run(QStringLiteral("UPDATE Boards SET PictureAskedAt = %1")
               .arg(db.dialect().fromEpoch(QStringLiteral("?"))),
           {epoch(now)});
    // On a file database server() is null and only the column is written; a server dialect also
    // runs its statement that tells listening boards at once.
    if (const ServerDialect* server = db.dialect().server())
        db.run(server->askForHeartbeats());
}

QDateTime pictureAskedAt(BoardDatabase& db, const QString& name)
{
    QSqlQuery query = db.run(QStringLiteral("SELECT %1 FROM Boards WHERE Name = ?")
                                 .arg(db.dialect().toEpoch(QStringLiteral("PictureAskedAt"))),
                             {name});
    // A board with no row, and a row whose column is null, both give an invalid QDateTime.
    return query.next() ? moment(query.value(0)) : QDateTime();
}

} // namespace BoardHeartbeats
