#include "AdminStartup.h"

#include "BoardDatabase.h"
#include "BrevixConfig.h"
#include "DatabaseCreation.h"
#include "DatabaseMessages.h"
#include "InstallFolder.h"
#include "Logging.h"
#include "Prompts.h"

namespace AdminStartup
{

namespace
{
Decision end()
{
    return {Decision::Next::End, 1};
}

Decision endAfter(const InstallProblem& problem, Prompts& prompts)
{
    prompts.message(problem.text, problem.title, Prompts::Icon::Critical);
    return end();
}

// Case matters: "Yes" is not "yes".
Decision decisionFor(const QString& logInSwitch)
{
    if (logInSwitch == QLatin1String("yes"))
        return {Decision::Next::ShowLogIn};
    if (logInSwitch == QLatin1String("no"))
        return {Decision::Next::ShowSlideManager};
    return end();
}

QString serverName(const ServerAddress& server)
{
    return QStringLiteral("%1:%2").arg(server.host).arg(server.port);
}

// What the server said, once; the words name the server and its port.
InstallProblem unreachableServerProblem(const DbError& error)
{
    return {QStringLiteral("Database Server Not Reached"),
            QStringLiteral("%1\n\nCheck Brevix.conf, that the server is running and that this "
                           "computer may connect to it. This application will now close.")
                .arg(error.message())};
}

bool userWantsTables(const ServerAddress& server, Prompts& prompts)
{
    const QString text = QStringLiteral("The database %1 on the server %2 has no Brevix tables "
                                        "yet. Do you want to create them now?")
                             .arg(server.name, serverName(server));
    return prompts.message(text, QStringLiteral("Create Tables"), Prompts::Icon::Question,
                           Prompts::Buttons::YesNo) == Prompts::Answer::Yes;
}

// A problem that ends the program, or nothing when the server database holds its tables:
// found there, or made on the user's word, as --create-database makes them.
std::optional<InstallProblem> serverTablesProblem(const InstallFolder& folder,
                                                  const ServerAddress& server, Prompts& prompts)
{
    try {
        if (BoardDatabase::serverHasBoardTables(server))
            return std::nullopt;
    } catch (const DbError& error) {
        qCWarning(lcDb).noquote() << "AdminStartup:" << error.describe();
        return unreachableServerProblem(error);
    }
    if (!userWantsTables(server, prompts))
        return missingDatabaseProblem();
    const DatabaseCreation::Outcome made = DatabaseCreation::ensureTables(folder);
    if (made.ready)
        return std::nullopt;
    return InstallProblem{QStringLiteral("Tables Not Created"),
                          made.message + QStringLiteral(" This application will now close.")};
}

// Only a server database can be empty: a SQLite file is made by the installer.
std::optional<InstallProblem> databaseProblem(const InstallFolder& folder, Prompts& prompts)
{
    const BrevixConfig& config = folder.config();
    if (config.engine() != BrevixConfig::Engine::PostgreSql)
        return std::nullopt;
    return serverTablesProblem(folder, config.server(), prompts);
}

Decision decisionWith(std::unique_ptr<AdminSession> session)
{
    Decision decision = decisionFor(session->settings().read(QStringLiteral("UseLogInOption")));
    if (decision.next != Decision::Next::End)
        decision.session = std::move(session);
    return decision;
}

Decision decisionAfter(const DbError& error, Prompts& prompts)
{
    switch (error.kind()) {
    case DbError::Kind::ProviderFailure:
        return endAfter(missingDatabaseProblem(), prompts);
    case DbError::Kind::WrongPassword:
        // The file is there, only its password is another one, so a reinstall is not the
        // answer.
        return endAfter(
            {DatabaseMessages::wrongPasswordTitle(), DatabaseMessages::wrongPasswordText()},
            prompts);
    case DbError::Kind::NoCurrentRow:
        // No settings row: carry on with an empty switch, which ends the program.
        return decisionFor(QString());
    default:
        return end();
    }
}
} // namespace

Decision decide(InstallFolder& folder, Prompts& prompts, const AdminSession::Opener& opener)
{
    if (const auto problem = firstInstallProblem(folder))
        return endAfter(*problem, prompts);
    if (const auto problem = databaseProblem(folder, prompts))
        return endAfter(*problem, prompts);
    try {
        return decisionWith(std::make_unique<AdminSession>(folder, opener));
    } catch (const DbError& error) {
        qCWarning(lcDb).noquote() << "AdminStartup::decide: the log-in switch cannot be read from"
                                  << folder.databaseFile() << ":" << error.describe();
        return decisionAfter(error, prompts);
    }
}

} // namespace AdminStartup
