/*
 * Builds the read and write statements that the programs share. Sort orders written in SQLite's
 * words are translated by the connection's dialect. Day slide lists make a coarse date cut in SQL,
 * then give ReaderRecordset a row filter that applies the schedule window and, for one board, the
 * board list as rows are walked. Property access puts the column name into the SQL text only after
 * checking it against propertyColumns(), and touches only the first row by the dialect's row key.
 */
#include "BoardQueries.h"

#include "BoardDatabase.h"
#include "BoardSchema.h"
#include "RawSql.h"
#include "SlideBoards.h"
#include "SlideSchedule.h"
#include "engine/SqlDialect.h"

#include <QSqlError>
#include <QStringList>

namespace BoardQueries
{

QString slideOrder(const BoardDatabase& db)
{
    // The dialect rewrites the SQLite ordering, including its COLLATE NOCASE, into the engine's
    // own case-blind form.
    return db.dialect().order(QLatin1String(slideOrder()));
}

QString userOrder(const BoardDatabase& db)
{
    return db.dialect().order(QLatin1String(userOrder()));
}

// The SQL keeps undated slides (flag 0) and slides dated for this day (flag -1 with the ISO
// yyyy-MM-dd date text equal), and the keep filter then decides each remaining row.
static std::unique_ptr<ReaderRecordset>
openDaySlidesKeeping(BoardDatabase& db, const QDateTime& now, ReaderRecordset::RowFilter keep)
{
    // The window and board rules stay in one place each, so they are applied to the rows as
    // they are walked.
    return std::make_unique<ReaderRecordset>(
        db,
        QStringLiteral("SELECT * FROM BoardSlides WHERE (SlideHasDateOnlyDate = -1 AND "
                       "SlideDisplayOnlyDate = ?) OR SlideHasDateOnlyDate = 0 ORDER BY %1")
            .arg(slideOrder(db)),
        QVariantList{now.date().toString(Qt::ISODate)}, std::move(keep));
}

std::unique_ptr<ReaderRecordset> openDaySlides(BoardDatabase& db, const QDateTime& now)
{
    // The lambda captures now by value, because the returned recordset and its filter are used
    // after this call returns.
    return openDaySlidesKeeping(
        db, now, [now](const SlideRecord& slide) { return SlideSchedule::showsAt(slide, now); });
}

std::unique_ptr<ReaderRecordset> openDaySlides(BoardDatabase& db, const QDateTime& now,
                                               const QString& boardName)
{
    return openDaySlidesKeeping(db, now, [now, boardName](const SlideRecord& slide) {
        // The board test runs first, and a slide is kept only when both tests pass.
        return SlideBoards::showsOn(slide, boardName) && SlideSchedule::showsAt(slide, now);
    });
}

std::unique_ptr<ReaderRecordset> openAllSlides(BoardDatabase& db)
{
    // No date cut and no filter: every row is returned in slide order.
    return std::make_unique<ReaderRecordset>(
        db, QStringLiteral("SELECT * FROM BoardSlides ORDER BY %1").arg(slideOrder(db)));
}

qint64 countSlides(BoardDatabase& db)
{
    QSqlQuery count = db.run(QStringLiteral("SELECT COUNT(*) FROM BoardSlides"));
    // COUNT(*) always yields one row, so failing to step means the statement failed, and its error
    // is rethrown as DbError.
    if (!count.next())
        throw RawSql::errorFrom(count.lastError(), count.lastQuery());
    return count.value(0).toLongLong();
}

const QStringList& propertyColumns()
{
    // Built once: the three fixed columns first, then the optional ones, in the same order in
    // which BoardSchema creates the Properties table.
    static const QStringList columns =
        QStringList{"StartScreenPosition", "ZipCode", "UseLogInOption"} +
        BoardSchema::optionalPropertyColumns();
    return columns;
}

static const QString& checkedPropertyColumn(const QString& column)
{
    // The column name is spliced into the SQL rather than bound, so only names from
    // propertyColumns() get through; any other name throws ProviderFailure before a statement is
    // built.
    if (!propertyColumns().contains(column))
        throw DbError(DbError::Kind::ProviderFailure,
                      QStringLiteral("'%1' is not a column of Properties").arg(column));
    return column;
}

QString readProperty(BoardDatabase& db, const QString& column)
{
    // Ordering by the dialect's row key with LIMIT 1 picks the same first row that writeProperty
    // changes.
    ReaderRecordset row(db,
                        QStringLiteral("SELECT %1 FROM Properties ORDER BY %2 LIMIT 1")
                            .arg(checkedPropertyColumn(column), db.dialect().propertiesRowKey()));
    return row.text(column);
}

void writeProperty(BoardDatabase& db, const QString& column, const QString& value)
{
    // The subselect picks the row with the lowest key, so only one row changes even when the table
    // holds more; the value itself is bound.
    QSqlQuery update =
        db.run(QStringLiteral("UPDATE Properties SET %1 = ? WHERE %2 = "
                              "(SELECT %2 FROM Properties ORDER BY %2 LIMIT 1)")
                   .arg(checkedPropertyColumn(column), db.dialect().propertiesRowKey()),
               {value});
    // No affected row means that Properties is empty, which is reported as NoCurrentRow instead of
    // a silent no-op.
    if (update.numRowsAffected() == 0)
        throw DbError::noCurrentRow();
}

} // namespace BoardQueries
