#include "PostgresDialect.h"

namespace
{
// A statement-level trigger raises the version, so every writer (the admin program, a script,
// psql) counts, and in the writer's own transaction: a board never takes the new version with
// the old rows. The notification wakes the listening boards at the commit; the server sends
// equal ones of one transaction once.
QString contentVersionFunction()
{
    return QStringLiteral("CREATE OR REPLACE FUNCTION brevix_content_changed() RETURNS trigger "
                          "LANGUAGE plpgsql AS $body$ BEGIN UPDATE ContentVersion SET Version = "
                          "Version + 1; PERFORM pg_notify('%1', ''); RETURN NULL; END $body$")
        .arg(PostgresDialect::contentChannel());
}

// Made only where missing: a server before PostgreSQL 14 cannot replace a trigger, and
// dropping one that is not there fills the log with notices.
QString contentVersionTrigger(const QString& table)
{
    return QStringLiteral(
               "DO $$ BEGIN IF NOT EXISTS (SELECT 1 FROM pg_trigger WHERE tgrelid = '%1'::regclass "
               "AND tgname = lower('%1Changed')) THEN CREATE TRIGGER %1Changed AFTER INSERT OR "
               "UPDATE OR DELETE OR TRUNCATE ON %1 FOR EACH STATEMENT EXECUTE FUNCTION "
               "brevix_content_changed(); END IF; END $$")
        .arg(table);
}
} // namespace

QStringList PostgresDialect::watchContent(const QString& table) const
{
    return {contentVersionFunction(), contentVersionTrigger(table)};
}

QString PostgresDialect::letBoardsRead(const QString& table) const
{
    // The role's name follows the database's, as the program that made it spelled it.
    return QStringLiteral("DO $$ DECLARE board_role TEXT := lower(current_database()) || "
                          "'_board'; BEGIN IF EXISTS (SELECT 1 FROM pg_roles WHERE rolname = "
                          "board_role) THEN EXECUTE format('GRANT SELECT ON %1 TO %I', "
                          "board_role); END IF; END $$")
        .arg(table);
}

QString PostgresDialect::contentChannel()
{
    return QStringLiteral("brevix_content");
}

QString PostgresDialect::heartbeatChannel()
{
    return QStringLiteral("brevix_boards");
}

QString PostgresDialect::upgradeContentWatch() const
{
    // Servers made before the notification keep their function until it is replaced; one
    // that has it is left alone, so a board's role that may not replace functions never tries.
    return QStringLiteral("DO $$ BEGIN IF EXISTS (SELECT 1 FROM pg_proc WHERE oid = "
                          "to_regproc('brevix_content_changed') AND prosrc NOT LIKE "
                          "'%pg_notify%') THEN %1; END IF; END $$")
        .arg(contentVersionFunction());
}

QStringList PostgresDialect::tableStatements(const QString& table) const
{
    if (table == QLatin1String("ContentVersion")) {
        QStringList statements{
            QStringLiteral("CREATE TABLE ContentVersion (Version BIGINT NOT NULL)"),
            QStringLiteral("INSERT INTO ContentVersion (Version) VALUES (1)")};
        for (const char* watched : {"BoardSlides", "Properties", "Users"})
            statements << watchContent(QLatin1String(watched));
        return statements;
    }
    return QStringList{QStringLiteral("CREATE TABLE BackgroundPictures (Name TEXT PRIMARY "
                                      "KEY, Content BYTEA NOT NULL, ModifiedAt TIMESTAMPTZ "
                                      "NOT NULL)")} +
           watchContent(table);
}

QString PostgresDialect::readOneMoment() const
{
    return QStringLiteral("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ");
}

QString PostgresDialect::storePicture() const
{
    return QStringLiteral("INSERT INTO BackgroundPictures (Name, Content, ModifiedAt) "
                          "VALUES (?, ?, CURRENT_TIMESTAMP) ON CONFLICT (Name) DO UPDATE SET "
                          "Content = EXCLUDED.Content, ModifiedAt = EXCLUDED.ModifiedAt");
}

QString PostgresDialect::pictureStamps() const
{
    // As text, to the microsecond: two changes within a millisecond still differ.
    return QStringLiteral("SELECT Name, CAST(ModifiedAt AS TEXT) FROM BackgroundPictures");
}

QString PostgresDialect::askForHeartbeats() const
{
    return QStringLiteral("NOTIFY brevix_boards");
}
