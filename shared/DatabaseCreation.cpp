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
        BoardDatabase::openFile(file, BoardSchema::databasePassword()).reset();
        return {true, QStringLiteral("The tables are in %1 already.").arg(file)};
    }
    BoardDatabase::create(file, addSettingsRow).reset();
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

Outcome reported(const Outcome& outcome)
{
    if (!outcome.ready)
        qCCritical(lcDb).noquote() << "Creating the database:" << outcome.message;
    return outcome;
}
} // namespace

Outcome ensureTables(const InstallFolder& folder)
{
    const BrevixConfig& config = folder.config();
    try {
        return reported(config.engine() == BrevixConfig::Engine::PostgreSql
                            ? onServer(config.server())
                            : onFile(folder.databaseFile()));
    } catch (const DbError& error) {
        return reported({false, error.message()});
    }
}

Outcome setUp(InstallFolder folder)
{
    try {
        folder.setConfig(BrevixConfig::readFrom(folder.path()));
    } catch (const ConfigError& error) {
        return reported({false, error.message()});
    }
    return ensureTables(folder);
}

} // namespace DatabaseCreation
