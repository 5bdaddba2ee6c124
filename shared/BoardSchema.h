#pragma once

#include "engine/SqlDialect.h"

#include <QSqlDatabase>
#include <QStringList>

// The tables of the Board database as other tools and the tests rely on them.
namespace BoardSchema
{

// The fixed database password; only its check value is stored in the file.
QString databasePassword();
QString passwordCheck(const QString& password);

// All 60 columns of BoardSlides, ID first.
const QStringList& slideColumns();
// The optional columns of a slide's showing window (SlideStartTime, SlideEndTime,
// SlideWeekdays), TEXT and nullable. Files made before them lack them.
const QStringList& windowColumns();
// The optional SlideBoards column (TEXT, nullable): empty for every board, else the names of
// the boards that show the slide, separated by commas.
QString boardsColumn();
// Every optional column: the window's and SlideBoards.
QStringList optionalColumns();
// The optional columns of Properties (TEXT, nullable): WeatherSiteAddress and how prices are
// shown (PriceLocale, PriceDecimals, PriceSymbol, SoldOutStyle). Empty means the default.
const QStringList& optionalPropertyColumns();
// The optional tables of the menu: MenuItems (one row an item) and MenuItemBoardPrices (one
// board's own price for an item). Files made before them lack them.
const QStringList& menuTables();
// The columns of MenuItems, in their order: ItemName, Price, Calories, Allergens, SoldOut (-1/0),
// NextPrice, NextPriceFrom.
const QStringList& menuItemColumns();
// The optional table of announcements: a header and a text shown on the named boards (empty:
// all) in place of the slides from StartsAt until EndsAt (UTC, ISO text), in FontColor on
// BackColor or over the background picture Picture.
QString announcementsTable();
const QStringList& announcementColumns();
// The columns of MenuItemBoardPrices, in their order: ItemName, BoardName, Price.
const QStringList& boardPriceColumns();
// Columns holding a boolean as -1 (true) or 0 (false).
bool isYesNoColumn(const QString& column);
QString sectionColumn(int section, const char* part);

// The tables only a server has: ContentVersion (one row, Version, raised by every change of
// the slides, Properties, Users or pictures, in the changing statement's transaction) and
// BackgroundPictures (Name, Content, ModifiedAt).
const QStringList& serverTables();
// Boards, on both engines: one row a board, overwritten by its every heartbeat. Name is the
// key; LastSeen, StartedAt and PictureAskedAt are moments, Thumbnail a JPEG, the rest text.
// Older files and servers lack the table or the columns after ShownSlide.
const QStringList& boardsColumns();

// Creates every table in an empty, open database and records the password check.
// Properties stays empty; the caller adds its single row.
// All or nothing. Throws DbError.
void create(QSqlDatabase& db, const SqlDialect& dialect = SqlDialect::sqlite());
// Adds the optional columns and tables an older file lacks, and on a server the server's own
// tables; its rows then read as before. Throws DbError.
void addMissingColumns(QSqlDatabase& db, const SqlDialect& dialect);

} // namespace BoardSchema
