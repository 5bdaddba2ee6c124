/*
 * Sets up the shared PostgreSQL login role that boards use and prints what the administrator does
 * next. ensure() derives the role from the database name and builds a list of statements that can
 * be run again: create the role if missing, grant connect and schema usage, grant reads on the
 * read tables that exist now, grant reads and writes on Boards, and turn on row-level security
 * with the own-row policy. The list runs in one transaction. Names and text are quoted by doubling
 * their quote characters before they go into statement text, and nextSteps() only formats
 * instructions.
 */
#include "BoardRole.h"

#include "BoardDatabase.h"
#include "RawSql.h"
#include "ServerAddress.h"
#include "engine/SqlDialect.h"

#include <QSqlQuery>
#include <QStringList>

namespace BoardRole
{

namespace
{
// Everything a board reads; a table another release brings is one more word here.
const QStringList& readTables()
{
    // Only these tables get SELECT; any that the database lacks is left out by presentReadTables()
    // rather than failing the GRANT.
    static const QStringList tables{"BoardSlides",         "Properties",         "MenuItems",
                                    "MenuItemBoardPrices", "BackgroundPictures", "ContentVersion",
                                    "DatabasePassword",    "Announcements"};
    return tables;
}

QString quotedName(const QString& name)
{
    // Identifier quoting: each double quote is doubled and the whole name is wrapped, so my"db
    // becomes "my""db".
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

QString quotedText(const QString& text)
{
    // Literal quoting works the same way with single quotes, so it's becomes 'it''s'.
    return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QStringLiteral("''")) +
           QLatin1Char('\'');
}

QStringList presentReadTables(BoardDatabase& db)
{
    QStringList present;
    // The dialect's table-name query lists what exists; names are matched regardless of case,
    // since the server may report them in a different case from the list.
    QSqlQuery names = db.run(db.dialect().tableNames());
    QStringList onServer;
    while (names.next())
        onServer << names.value(0).toString();
    // The result keeps readTables() order and spelling, which is how the names appear in the
    // GRANT.
    for (const QString& table : readTables()) {
        if (onServer.contains(table, Qt::CaseInsensitive))
            present << table;
    }
    return present;
}

// The owner and every other role see all rows; the board role only the row of the name it
// gave at sign-in. Made once: the policy outlives the release that made it.
QString ownRowPolicy(const QString& role)
{
    // The policy is looked up by name on the boards table and made only if absent. For the board
    // role a row passes only when Name equals the session setting brevix.board; if the setting is
    // unset, current_setting with true yields null, the test is not true, and no row passes.
    return QStringLiteral(
               "DO $$ BEGIN IF NOT EXISTS (SELECT 1 FROM pg_policy WHERE polrelid = "
               "'boards'::regclass AND polname = 'board_own_row') THEN CREATE POLICY "
               "board_own_row ON Boards USING (current_user <> %1 OR Name = "
               "current_setting('brevix.board', true)) WITH CHECK (current_user <> %1 OR Name = "
               "current_setting('brevix.board', true)); END IF; END $$")
        .arg(quotedText(role));
}
} // namespace

QString nameFor(const ServerAddress& server)
{
    // The database name is lowered so the role matches how the server stores unquoted names, e.g.
    // Cafe gives cafe_board.
    return server.name.toLower() + QStringLiteral("_board");
}

void ensure(BoardDatabase& db, const ServerAddress& server)
{
    const QString role = nameFor(server);
    const QString quoted = quotedName(role);
    QStringList statements{
        QStringLiteral("DO $$ BEGIN IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = %1) "
                       "THEN CREATE ROLE %2 LOGIN; END IF; END $$")
            .arg(quotedText(role), quoted),
        QStringLiteral("GRANT CONNECT ON DATABASE %1 TO %2").arg(quotedName(server.name), quoted),
        QStringLiteral("DO $$ BEGIN EXECUTE format('GRANT USAGE ON SCHEMA %I TO %I', "
                       "current_schema(), %1); END $$")
            .arg(quotedText(role)),
        QStringLiteral("GRANT SELECT ON %1 TO %2")
            .arg(presentReadTables(db).join(QStringLiteral(", ")), quoted),
        // On the table, not its columns: columns added later are the board's to write too.
        QStringLiteral("GRANT SELECT, INSERT, UPDATE ON Boards TO %1").arg(quoted),
        QStringLiteral("ALTER TABLE Boards ENABLE ROW LEVEL SECURITY"), ownRowPolicy(role)};
    // All the statements share one transaction on the raw connection, so a refused GRANT leaves no
    // half-made role.
    RawSql::inTransaction(db.connection(), QStringLiteral("Making the board role %1").arg(role),
                          [&] {
                              for (const QString& statement : statements)
                                  db.run(statement);
                          });
}

QString nextSteps(const ServerAddress& server)
{
    const QString role = nameFor(server);
    // The first arg() fills %1 (the role, used twice) and %2; the next ones fill the port as %3,
    // then the user and database as %4 and %5.
    return QStringLiteral(
               "Boards sign in as %1, which reads the slides and writes only its own board's "
               "row. Set its password once with:\n"
               "  psql -h %2 -p %3 -U %4 -d %5 -c '\\password %1'\n"
               "and give each board a Brevix.conf with User=%1 and that password in its "
               "PasswordFile.")
        .arg(role, server.host)
        .arg(server.port)
        .arg(server.user, server.name);
}

} // namespace BoardRole
