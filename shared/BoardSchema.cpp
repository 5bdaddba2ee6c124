#include "BoardSchema.h"

#include "BoardDatabase.h"

#include <QCryptographicHash>
#include <QSqlError>
#include <QSqlQuery>

namespace BoardSchema
{

QString databasePassword()
{
    return QStringLiteral("KTVB58207");
}

QString passwordCheck(const QString& password)
{
    const QByteArray salted = "Brevix board database:" + password.toUtf8();
    return QString::fromLatin1(
        QCryptographicHash::hash(salted, QCryptographicHash::Sha256).toHex());
}

QString sectionColumn(int section, const char* part)
{
    return QStringLiteral("Section%1%2").arg(section).arg(QLatin1String(part));
}

const QStringList& slideColumns()
{
    static const QStringList columns = [] {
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

bool isYesNoColumn(const QString& column)
{
    return column == QLatin1String("SlideHasDateOnlyDate") ||
           column == QLatin1String("ShowDateTime") || column == QLatin1String("ShowCurrentTemp");
}

static void exec(QSqlDatabase& db, const QString& sql)
{
    QSqlQuery query(db);
    if (!query.exec(sql))
        throw BoardDatabase::errorFrom(query.lastError(), sql);
}

// Slide lists are read in name order at every pass: the index gives them without a sort.
static void createNameIndex(QSqlDatabase& db, const SqlDialect& dialect)
{
    exec(db, "CREATE INDEX IF NOT EXISTS BoardSlidesByName ON BoardSlides (" +
                 dialect.caseBlindIndexTerm("SlideName") + ", ID)");
}

const QStringList& serverTables()
{
    static const QStringList tables{"ContentVersion", "BackgroundPictures", "Boards"};
    return tables;
}

// A statement-level trigger raises the version, so every writer (the admin program, a script,
// psql) counts, and in the writer's own transaction: a board never takes the new version with
// the old rows.
static QString contentVersionFunction()
{
    return QStringLiteral("CREATE OR REPLACE FUNCTION brevix_content_changed() RETURNS trigger "
                          "LANGUAGE plpgsql AS $$ BEGIN UPDATE ContentVersion SET Version = "
                          "Version + 1; RETURN NULL; END $$");
}

static QString contentVersionTrigger(const QString& table)
{
    return QStringLiteral("CREATE TRIGGER %1Changed AFTER INSERT OR UPDATE OR DELETE OR TRUNCATE "
                          "ON %1 FOR EACH STATEMENT EXECUTE FUNCTION brevix_content_changed()")
        .arg(table);
}

static QStringList serverTableStatements(const QString& table)
{
    if (table == QLatin1String("ContentVersion"))
        return {QStringLiteral("CREATE TABLE ContentVersion (Version BIGINT NOT NULL)"),
                QStringLiteral("INSERT INTO ContentVersion (Version) VALUES (1)"),
                contentVersionFunction(),
                contentVersionTrigger(QStringLiteral("BoardSlides")),
                contentVersionTrigger(QStringLiteral("Properties")),
                contentVersionTrigger(QStringLiteral("Users"))};
    if (table == QLatin1String("BackgroundPictures"))
        return {QStringLiteral("CREATE TABLE BackgroundPictures (Name TEXT PRIMARY KEY, Content "
                               "BYTEA NOT NULL, ModifiedAt TIMESTAMPTZ NOT NULL)"),
                contentVersionFunction(), contentVersionTrigger(table)};
    return {QStringLiteral("CREATE TABLE Boards (Name TEXT PRIMARY KEY, Host TEXT, "
                           "ProgramVersion TEXT, LastSeen TIMESTAMPTZ NOT NULL, ShownSlide TEXT)")};
}

static void createServerTables(QSqlDatabase& db, const QStringList& tables)
{
    for (const QString& table : tables) {
        for (const QString& statement : serverTableStatements(table))
            exec(db, statement);
    }
}

static void createTables(QSqlDatabase& db, const SqlDialect& dialect)
{
    QStringList definitions;
    for (const QString& column : slideColumns()) {
        if (column == QLatin1String("ID"))
            definitions << dialect.identityColumn();
        else if (isYesNoColumn(column))
            definitions << column + " INTEGER NOT NULL DEFAULT 0";
        else
            definitions << column + " TEXT";
    }
    for (const QString& column : optionalColumns())
        definitions << column + " TEXT";
    exec(db, "CREATE TABLE BoardSlides (" + definitions.join(", ") + ")");
    createNameIndex(db, dialect);
    // WeatherSiteAddress is optional: older files lack it and the board then uses its default.
    exec(db, "CREATE TABLE Properties (StartScreenPosition TEXT, ZipCode TEXT, "
             "UseLogInOption TEXT, WeatherSiteAddress TEXT)");
    exec(db,
         "CREATE TABLE Users (" + dialect.identityColumn() + ", UserName TEXT, UserPassword TEXT)");
    exec(db, "CREATE TABLE DatabasePassword (PasswordCheck TEXT NOT NULL)");
    QSqlQuery insert(db);
    insert.prepare("INSERT INTO DatabasePassword (PasswordCheck) VALUES (?)");
    insert.addBindValue(passwordCheck(databasePassword()));
    if (!insert.exec())
        throw BoardDatabase::errorFrom(insert.lastError(), insert.lastQuery());
}

void create(QSqlDatabase& db, const SqlDialect& dialect)
{
    BoardDatabase::inTransaction(db, QStringLiteral("Creating the tables"), [&] {
        createTables(db, dialect);
        if (dialect.isServer())
            createServerTables(db, serverTables());
    });
}

static QStringList namesFrom(QSqlDatabase& db, const QString& sql)
{
    QStringList names;
    QSqlQuery query(db);
    if (!query.exec(sql))
        throw BoardDatabase::errorFrom(query.lastError(), sql);
    while (query.next())
        names << query.value(0).toString();
    return names;
}

static void addMissingServerTables(QSqlDatabase& db, const SqlDialect& dialect)
{
    const QStringList present = namesFrom(db, dialect.tableNames());
    QStringList missing;
    for (const QString& table : serverTables()) {
        if (!present.contains(table, Qt::CaseInsensitive))
            missing << table;
    }
    if (!missing.isEmpty())
        BoardDatabase::inTransaction(db, QStringLiteral("Adding the server tables"),
                                     [&] { createServerTables(db, missing); });
}

void addMissingColumns(QSqlDatabase& db, const SqlDialect& dialect)
{
    const QStringList present = namesFrom(db, dialect.columnNames(QStringLiteral("BoardSlides")));
    for (const QString& column : optionalColumns()) {
        if (!present.contains(column, Qt::CaseInsensitive))
            exec(db, QStringLiteral("ALTER TABLE BoardSlides ADD COLUMN %1 TEXT").arg(column));
    }
    // Files from before the index sort every row at each list reload. Server databases have
    // had it from the start.
    if (!dialect.isServer())
        createNameIndex(db, dialect);
    if (dialect.isServer())
        addMissingServerTables(db, dialect);
}

} // namespace BoardSchema
