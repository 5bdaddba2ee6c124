/*
 * Makes or checks the Board tables in the place the folder's configuration names, and turns each
 * DbError into an Outcome with its message. tablesIn picks the SQLite file or the PostgreSQL
 * server from the configured engine. ensureTables uses the configuration the folder already holds
 * and logs failures. setUp first reads Brevix.conf into its own copy of the folder, and on a
 * server goes on to the board role only once the tables are ready.
 */
#include "DatabaseCreation.h"

#include "BoardDatabase.h"
#include "BoardRole.h"
#include "BoardSchema.h"
#include "BrevixConfig.h"
#include "ConfigError.h"
#include "InstallFolder.h"
#include "Logging.h"

#include <QFileInfo>

namespace DatabaseCreation
{

namespace
{
// A new database starts without a log-in, at the default screen position and zip code.
void addSettingsRow(BoardDatabase& db)
{
    db.run(QStringLiteral("INSERT INTO Properties (StartScreenPosition, ZipCode, UseLogInOption) "
                          "VALUES (?, ?, ?)"),
           {QStringLiteral("default"), QStringLiteral("14588"), QStringLiteral("no")});
}

// An existing file is opened with the schema password and the handle is dropped at once, which
// checks that the file can be used. Otherwise create is given addSettingsRow for the new file. Any
// DbError goes up to tablesIn.
Outcome onFile(const QString& file)
{
    if (QFileInfo::exists(file)) {
        BoardDatabase::openFile(file, BoardSchema::databasePassword()).reset();
        return {true, QStringLiteral("The tables are in %1 already.").arg(file)};
    }
    BoardDatabase::create(file, addSettingsRow).reset();
    return {true, QStringLiteral("Made %1 with empty tables.").arg(file)};
}

QString where(const ServerAddress& server)
{
    return QStringLiteral("database %1 on %2").arg(server.name, server.host);
}

// A server without Board tables gets them, and the settings row is written through the handle that
// createOnServer returns. When the tables exist, only a failed open becomes a not-ready Outcome
// that names the server here. DbErrors from the other calls reach tablesIn.
Outcome onServer(const ServerAddress& server)
{
    if (!BoardDatabase::serverHasBoardTables(server)) {
        addSettingsRow(*BoardDatabase::createOnServer(server));
        return {true, QStringLiteral("Made the empty tables in %1.").arg(where(server))};
    }
    try {
        BoardDatabase::openServer(server, BoardSchema::databasePassword()).reset();
    } catch (const DbError& error) {
        return {false, QStringLiteral("The %1 holds Board tables already but cannot be used: %2")
                           .arg(where(server), error.message())};
    }
    return {true, QStringLiteral("The tables are in %1 already.").arg(where(server))};
}

Outcome tablesIn(const InstallFolder& folder)
{
    const BrevixConfig& config = folder.config();
    try {
        // Any engine other than PostgreSql means the file beside the programs.
        return config.engine() == BrevixConfig::Engine::PostgreSql ? onServer(config.server())
                                                                   : onFile(folder.databaseFile());
    } catch (const DbError& error) {
        return {false, error.message()};
    }
}

// The tables are there; the boards get their own role beside them.
Outcome withBoardRole(const Outcome& tables, const ServerAddress& server)
{
    try {
        // This runs only after tablesIn has reported ready, so the role is made beside tables that
        // exist. Either message keeps the tables' message in front.
        BoardRole::ensure(*BoardDatabase::openServer(server, BoardSchema::databasePassword()),
                          server);
    } catch (const DbError& error) {
        return {false, QStringLiteral("%1 The board role %2 could not be made: %3")
                           .arg(tables.message, BoardRole::nameFor(server), error.message())};
    }
    return {true, tables.message + QLatin1Char('\n') + BoardRole::nextSteps(server)};
}
} // namespace

Outcome ensureTables(const InstallFolder& folder)
{
    const Outcome outcome = tablesIn(folder);
    // Only failures are logged; a ready Outcome is returned without a log line.
    if (!outcome.ready)
        qCCritical(lcDb).noquote() << "Creating the database:" << outcome.message;
    return outcome;
}

Outcome setUp(InstallFolder folder)
{
    try {
        // The folder is a copy, so the configuration read here never changes the caller's folder.
        // A ConfigError stops before any database is touched.
        folder.setConfig(BrevixConfig::readFrom(folder.path()));
    } catch (const ConfigError& error) {
        return {false, error.message()};
    }
    const Outcome tables = tablesIn(folder);
    // A failure, or the file engine, ends here with the tables' Outcome as it is.
    if (!tables.ready || folder.config().engine() != BrevixConfig::Engine::PostgreSql)
        return tables;
    return withBoardRole(tables, folder.config().server());
}

} // namespace DatabaseCreation
