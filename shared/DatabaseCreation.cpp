#include "DatabaseCreation.h"

#include "BoardDatabase.h"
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

Outcome onFile(const QString& file)
{
    if (QFileInfo::exists(file)) {
        BoardDatabase::open(file).reset();
        return {true, QStringLiteral("The tables are in %1 already.").arg(file)};
    }
    addSettingsRow(*BoardDatabase::create(file));
    return {true, QStringLiteral("Made %1 with empty tables.").arg(file)};
}

Outcome onServer(const ServerAddress& server)
{
    const QString where = QStringLiteral("database %1 on %2").arg(server.name, server.host);
    try {
        BoardDatabase::openServer(server, BoardSchema::databasePassword()).reset();
        return {true, QStringLiteral("The tables are in %1 already.").arg(where)};
    } catch (const DbError& notOpened) {
        try {
            addSettingsRow(*BoardDatabase::createOnServer(server));
            return {true, QStringLiteral("Made the empty tables in %1.").arg(where)};
        } catch (const DbError& notMade) {
            return {false, QStringLiteral("The %1 can neither be opened (%2) nor take new tables "
                                          "(%3).")
                               .arg(where, notOpened.message(), notMade.message())};
        }
    }
}
} // namespace

Outcome ensureTables(const InstallFolder& folder)
{
    Outcome outcome;
    try {
        const BrevixConfig config = BrevixConfig::readFrom(folder.path());
        outcome = config.engine() == BrevixConfig::Engine::PostgreSql
                      ? onServer(config.server())
                      : onFile(folder.databaseFile());
    } catch (const ConfigError& error) {
        outcome = {false, error.message()};
    } catch (const DbError& error) {
        outcome = {false, error.message()};
    }
    if (!outcome.ready)
        qCCritical(lcDb).noquote() << "Creating the database:" << outcome.message;
    return outcome;
}

} // namespace DatabaseCreation
