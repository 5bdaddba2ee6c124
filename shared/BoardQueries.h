#pragma once

#include "ReaderRecordset.h"

#include <QDateTime>
#include <memory>

class BoardDatabase;

// The statements of the Board database that the programs share, with every value bound.
namespace BoardQueries
{

// Slide lists sort by name without regard to case; equal names keep the order they were made.
// Written in SQLite's words; the overloads taking the database give the engine's.
inline const char* slideOrder()
{
    return "SlideName COLLATE NOCASE, ID";
}

// User lists sort by name the same way.
inline const char* userOrder()
{
    return "UserName COLLATE NOCASE, ID";
}

QString slideOrder(const BoardDatabase& db);
QString userOrder(const BoardDatabase& db);

// The slides that show at this moment, in slide order: the undated ones and those limited to
// its date, whose time and weekday window (SlideSchedule) holds at the moment.
std::unique_ptr<ReaderRecordset> openDaySlides(BoardDatabase& db, const QDateTime& now);
// The same, for the named board: only the slides that show on every board or on that one.
std::unique_ptr<ReaderRecordset> openDaySlides(BoardDatabase& db, const QDateTime& now,
                                               const QString& boardName);
// Every slide, whatever its date, in slide order.
std::unique_ptr<ReaderRecordset> openAllSlides(BoardDatabase& db);
// The number of all slides, whatever their date.
qint64 countSlides(BoardDatabase& db);

// The columns of Properties, in their order.
const QStringList& propertyColumns();

// Properties holds one row; readers take the first row returned and writers change it.
// Both throw DbError(NoCurrentRow) when the table has no row.
QString readProperty(BoardDatabase& db, const QString& column);
void writeProperty(BoardDatabase& db, const QString& column, const QString& value);

} // namespace BoardQueries
