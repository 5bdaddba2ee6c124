/*
 * Defines the Board database's tables and brings older databases up to them on either engine.
 * create() builds every table in one transaction from column lists that other code also reads and
 * writes by, stores the password check row, and on a server adds the server-only tables.
 * addMissingColumns() is the upgrade path: it compares the table and column names that the dialect
 * reports against the same lists and adds whatever is missing. Each new table gets its own
 * transaction, and on a server a new content table is also tied to the content version and granted
 * to the board role.
 */
#include "BoardSchema.h"

#include "RawSql.h"
#include "engine/ServerDialect.h"

#include <QCryptographicHash>
#include <QSqlError>
#include <QSqlQuery>

namespace BoardSchema
{

QString databasePassword()
{
    // The fixed database password whose check create() stores in DatabasePassword.
    return QStringLiteral("KTVB58207");
}

QString passwordCheck(const QString& password)
{
    // A fixed prefix is joined to the UTF-8 password before hashing, and the SHA-256 digest is
    // stored as 64 hexadecimal characters.
    const QByteArray salted = "Brevix board database:" + password.toUtf8();
    return QString::fromLatin1(
        QCryptographicHash::hash(salted, QCryptographicHash::Sha256).toHex());
}

QString sectionColumn(int section, const char* part)
{
    // For example, section 3 and part BodyText give Section3BodyText.
    return QStringLiteral("Section%1%2").arg(section).arg(QLatin1String(part));
}

const QStringList& slideColumns()
{
    static const QStringList columns = [] {
        // 18 fixed columns, then 6 parts times 7 sections for 42 more, 60 in all. The loops are
        // part-major: Section1HeaderText to Section7HeaderText come before any HeaderFontName
        // column.
        QStringList c{"ID",
                      "SlideName",
                      "SlideSpeed",
                      "SlideFontColor",
                      "SlideBackGroundImage",
                      "CompanyNameHeaderText",
                      "CompanyNameHeaderFontName",
                      "CompanyNameHeaderFontSize",
                      "SlideSubHeaderText",
                      "SlideSubHeaderFontName",
                      "SlideSubHeaderTextFontSize",
                      "SlideLineVisible",
                      "SlideLineThickness",
                      "SlideType",
                      "SlideHasDateOnlyDate",
                      "SlideDisplayOnlyDate",
                      "ShowDateTime",
                      "ShowCurrentTemp"};
        for (const char* part : {"HeaderText", "HeaderFontName", "HeaderFontSize", "BodyText",
                                 "BodyFontName", "BodyFontSize"}) {
            for (int section = 1; section <= 7; ++section)
                c << sectionColumn(section, part);
        }
        return c;
    }();
    return columns;
}

const QStringList& windowColumns()
{
    // These window columns and SlideBoards are optional: new tables get them at creation, and
    // older ones get them as TEXT columns on upgrade.
    static const QStringList columns{"SlideStartTime", "SlideEndTime", "SlideWeekdays"};
    return columns;
}

QString boardsColumn()
{
    return QStringLiteral("SlideBoards");
}

QStringList optionalColumns()
{
    return windowColumns() + QStringList{boardsColumn()};
}

const QStringList& optionalPropertyColumns()
{
    // These follow the three fixed Properties columns; addMissingColumns() adds any of them that
    // an older table lacks, as TEXT.
    static const QStringList columns{
        "WeatherSiteAddress", "PriceLocale",  "PriceDecimals", "PriceSymbol",   "SoldOutStyle",
        "SlideTransition",    "TransitionMs", "SlideClock",    "BoardRotation", "ScreenOnTimes"};
    return columns;
}

const QStringList& menuTables()
{
    static const QStringList tables{"MenuItems", "MenuItemBoardPrices"};
    return tables;
}

const QStringList& menuItemColumns()
{
    static const QStringList columns{"ItemName", "Price",     "Calories",     "Allergens",
                                     "SoldOut",  "NextPrice", "NextPriceFrom"};
    return columns;
}

QString announcementsTable()
{
    return QStringLiteral("Announcements");
}

const QStringList& announcementColumns()
{
    static const QStringList columns{"ID",     "Header",    "Body",      "Boards", "StartsAt",
                                     "EndsAt", "FontColor", "BackColor", "Picture"};
    return columns;
}

const QStringList& boardPriceColumns()
{
    static const QStringList columns{"ItemName", "BoardName", "Price"};
    return columns;
}

// The same words on both engines. Item names are unique as people read them: without regard
// to letter case; the programs store them without blanks around.
static QStringList menuTableStatements(const QString& table, const SqlDialect& dialect)
{
    // The unique index uses the dialect's case-blind term, so the names Tea and tea collide.
    if (table == QLatin1String("MenuItems"))
        return {QStringLiteral("CREATE TABLE MenuItems (ItemName TEXT NOT NULL, Price TEXT, "
                               "Calories TEXT, Allergens TEXT, SoldOut INTEGER NOT NULL DEFAULT "
                               "0, NextPrice TEXT, NextPriceFrom TEXT)"),
                "CREATE UNIQUE INDEX MenuItemsByName ON MenuItems (" +
                    dialect.caseBlindIndexTerm(QStringLiteral("ItemName")) + ")"};
    // Any other table name gives the per-board price table, which has no unique constraint in its
    // schema.
    return {QStringLiteral("CREATE TABLE MenuItemBoardPrices (ItemName TEXT NOT NULL, BoardName "
                           "TEXT NOT NULL, Price TEXT)")};
}

bool isYesNoColumn(const QString& column)
{
    // These three are stored as INTEGER NOT NULL DEFAULT 0; the day-slide query tests
    // SlideHasDateOnlyDate for the values -1 and 0.
    return column == QLatin1String("SlideHasDateOnlyDate") ||
           column == QLatin1String("ShowDateTime") || column == QLatin1String("ShowCurrentTemp");
}

// Slide lists are read in name order at every pass: the index gives them without a sort.
static void createNameIndex(QSqlDatabase& db, const SqlDialect& dialect)
{
    // IF NOT EXISTS lets the upgrade path call this on every open without failing.
    RawSql::exec(db, "CREATE INDEX IF NOT EXISTS BoardSlidesByName ON BoardSlides (" +
                         dialect.caseBlindIndexTerm("SlideName") + ", ID)");
}

const QStringList& serverTables()
{
    // These exist only on a server, and their statements come from
    // ServerDialect.tableStatements().
    static const QStringList tables{"ContentVersion", "BackgroundPictures"};
    return tables;
}

const QStringList& boardsColumns()
{
    // Name comes first because createBoardsTable makes the first definition the primary key.
    static const QStringList columns{"Name",        "Host",      "ProgramVersion", "LastSeen",
                                     "ShownSlide",  "State",     "StartedAt",      "ScreenSize",
                                     "LastWarning", "Thumbnail", "PictureAskedAt"};
    return columns;
}

static QString boardsColumnType(const QString& column, const SqlDialect& dialect)
{
    // Moments take the engine's time type, the thumbnail its byte type, and everything else is
    // TEXT.
    if (column == QLatin1String("LastSeen") || column == QLatin1String("StartedAt") ||
        column == QLatin1String("PictureAskedAt"))
        return dialect.timeType();
    if (column == QLatin1String("Thumbnail"))
        return dialect.bytesType();
    return QStringLiteral("TEXT");
}

static void createBoardsTable(QSqlDatabase& db, const SqlDialect& dialect)
{
    QStringList definitions;
    for (const QString& column : boardsColumns())
        definitions << column + QLatin1Char(' ') + boardsColumnType(column, dialect);
    // The primary key on Name is what the heartbeat upsert's ON CONFLICT (Name) needs.
    definitions[0] += QStringLiteral(" PRIMARY KEY");
    RawSql::exec(db, "CREATE TABLE Boards (" + definitions.join(", ") + ")");
}

static void addMissingBoardsColumns(QSqlDatabase& db, const SqlDialect& dialect)
{
    // A database with no Boards table gets the whole table in one transaction, and the return
    // skips the column checks because every column is already there.
    if (!RawSql::names(db, dialect.tableNames()).contains("Boards", Qt::CaseInsensitive)) {
        RawSql::inTransaction(db, QStringLiteral("Adding table Boards"),
                              [&] { createBoardsTable(db, dialect); });
        return;
    }
    const QStringList present = RawSql::names(db, dialect.columnNames(QStringLiteral("Boards")));
    for (const QString& column : boardsColumns()) {
        // Missing columns are added one ALTER at a time, with no transaction around them.
        if (!present.contains(column, Qt::CaseInsensitive))
            RawSql::exec(db, QStringLiteral("ALTER TABLE Boards ADD COLUMN %1 %2")
                                 .arg(column, boardsColumnType(column, dialect)));
    }
}

static void createServerTables(QSqlDatabase& db, const ServerDialect& server,
                               const QStringList& tables)
{
    for (const QString& table : tables) {
        for (const QString& statement : server.tableStatements(table))
            RawSql::exec(db, statement);
    }
}

// On a server, boards learn of every change of a content table through the content version.
static void watchContent(QSqlDatabase& db, const SqlDialect& dialect, const QString& table)
{
    if (const ServerDialect* server = dialect.server()) {
        // A file database has no server dialect, so nothing is tied to the content version there.
        for (const QString& statement : server->watchContent(table))
            RawSql::exec(db, statement);
    }
}

static void addMenuTable(QSqlDatabase& db, const SqlDialect& dialect, const QString& table)
{
    for (const QString& statement : menuTableStatements(table, dialect))
        RawSql::exec(db, statement);
    // The table is watched right after it is created, so a server notices changes from its first
    // row.
    watchContent(db, dialect, table);
}

// Times are ISO text in UTC on both engines, so they compare as text.
static void addAnnouncementsTable(QSqlDatabase& db, const SqlDialect& dialect)
{
    // identityColumn() supplies the engine's auto-numbered ID.
    RawSql::exec(db, "CREATE TABLE Announcements (" + dialect.identityColumn() +
                         ", Header TEXT, Body TEXT, Boards TEXT, StartsAt TEXT NOT NULL, EndsAt "
                         "TEXT NOT NULL, FontColor INTEGER NOT NULL DEFAULT 0, BackColor INTEGER "
                         "NOT NULL DEFAULT 0, Picture TEXT)");
    watchContent(db, dialect, announcementsTable());
}

static void createTables(QSqlDatabase& db, const SqlDialect& dialect)
{
    QStringList definitions;
    for (const QString& column : slideColumns()) {
        // ID takes the engine's identity column, the yes/no flags are integers defaulting to 0,
        // and all other slide columns are TEXT.
        if (column == QLatin1String("ID"))
            definitions << dialect.identityColumn();
        else if (isYesNoColumn(column))
            definitions << column + " INTEGER NOT NULL DEFAULT 0";
        else
            definitions << column + " TEXT";
    }
    // New tables get the optional columns from the start, so the upgrade later finds nothing to
    // add.
    for (const QString& column : optionalColumns())
        definitions << column + " TEXT";
    RawSql::exec(db, "CREATE TABLE BoardSlides (" + definitions.join(", ") + ")");
    createNameIndex(db, dialect);
    // WeatherSiteAddress is optional: older files lack it and the board then uses its default.
    RawSql::exec(db, "CREATE TABLE Properties (StartScreenPosition TEXT, ZipCode TEXT, "
                     "UseLogInOption TEXT, " +
                         optionalPropertyColumns().join(QStringLiteral(" TEXT, ")) + " TEXT)");
    // Menu tables are made through addMenuTable so that a server watches them just as it does
    // after an upgrade.
    for (const QString& table : menuTables())
        addMenuTable(db, dialect, table);
    addAnnouncementsTable(db, dialect);
    createBoardsTable(db, dialect);
    RawSql::exec(db, "CREATE TABLE Users (" + dialect.identityColumn() +
                         ", UserName TEXT, UserPassword TEXT)");
    RawSql::exec(db, "CREATE TABLE DatabasePassword (PasswordCheck TEXT NOT NULL)");
    QSqlQuery insert(db);
    // A new database gets exactly one check row, made from the fixed password.
    insert.prepare("INSERT INTO DatabasePassword (PasswordCheck) VALUES (?)");
    insert.addBindValue(passwordCheck(databasePassword()));
    // A failed insert throws inside create()'s transaction, so no tables are left behind.
    if (!insert.exec())
        throw RawSql::errorFrom(insert.lastError(), insert.lastQuery());
}

void create(QSqlDatabase& db, const SqlDialect& dialect)
{
    // Everything runs in one transaction, so a failure partway leaves no tables at all.
    RawSql::inTransaction(db, QStringLiteral("Creating the tables"), [&] {
        createTables(db, dialect);
        if (const ServerDialect* server = dialect.server())
            createServerTables(db, *server, serverTables());
    });
}

static void addMissingServerTables(QSqlDatabase& db, const SqlDialect& dialect,
                                   const ServerDialect& server)
{
    // Only the server tables that are absent are created, in one transaction together.
    const QStringList present = RawSql::names(db, dialect.tableNames());
    QStringList missing;
    for (const QString& table : serverTables()) {
        if (!present.contains(table, Qt::CaseInsensitive))
            missing << table;
    }
    if (!missing.isEmpty())
        RawSql::inTransaction(db, QStringLiteral("Adding the server tables"),
                              [&] { createServerTables(db, server, missing); });
    // This runs on every upgrade, even when no table was missing, and outside any transaction.
    RawSql::exec(db, server.upgradeContentWatch());
}

static void addMissingTextColumns(QSqlDatabase& db, const SqlDialect& dialect, const QString& table,
                                  const QStringList& columns)
{
    // Names are compared regardless of case, since engines may report them in a different case
    // from the lists.
    const QStringList present = RawSql::names(db, dialect.columnNames(table));
    for (const QString& column : columns) {
        if (!present.contains(column, Qt::CaseInsensitive))
            RawSql::exec(db,
                         QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 TEXT").arg(table, column));
    }
}

// A table added to a server that boards already sign in to: the board role reads it too.
static void letBoardsRead(QSqlDatabase& db, const SqlDialect& dialect, const QString& table)
{
    // Only on a server; it grants the board role reads on the new table.
    if (const ServerDialect* server = dialect.server())
        RawSql::exec(db, server->letBoardsRead(table));
}

static void addMissingMenuTables(QSqlDatabase& db, const SqlDialect& dialect)
{
    const QStringList present = RawSql::names(db, dialect.tableNames());
    for (const QString& table : menuTables()) {
        if (!present.contains(table, Qt::CaseInsensitive))
            RawSql::inTransaction(db, QStringLiteral("Adding table %1").arg(table), [&] {
                addMenuTable(db, dialect, table);
                letBoardsRead(db, dialect, table);
            });
    }
}

static void addMissingAnnouncementsTable(QSqlDatabase& db, const SqlDialect& dialect)
{
    // The same all-or-nothing step for Announcements: create, watch and grant together.
    if (!RawSql::names(db, dialect.tableNames())
             .contains(announcementsTable(), Qt::CaseInsensitive))
        RawSql::inTransaction(db, QStringLiteral("Adding table Announcements"), [&] {
            addAnnouncementsTable(db, dialect);
            letBoardsRead(db, dialect, announcementsTable());
        });
}

void addMissingColumns(QSqlDatabase& db, const SqlDialect& dialect)
{
    // Column additions come first, then new tables, then Boards, with the name index and server
    // tables last.
    addMissingTextColumns(db, dialect, QStringLiteral("BoardSlides"), optionalColumns());
    addMissingTextColumns(db, dialect, QStringLiteral("Properties"), optionalPropertyColumns());
    addMissingMenuTables(db, dialect);
    addMissingAnnouncementsTable(db, dialect);
    addMissingBoardsColumns(db, dialect);
    // Files from before the index sort every row at each list reload. Server databases have
    // had it from the start.
    if (!dialect.isServer())
        createNameIndex(db, dialect);
    // File databases skip the server tables and the content-watch upgrade.
    if (const ServerDialect* server = dialect.server())
        addMissingServerTables(db, dialect, *server);
}

} // namespace BoardSchema
