#include "AdminStartup.h"

#include "BoardDatabase.h"
#include "BoardQueries.h"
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

QString readLogInSwitch(const InstallFolder& folder)
{
    const auto db = BoardDatabase::open(folder.databaseFile());
    return BoardQueries::readProperty(*db, QStringLiteral("UseLogInOption"));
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

Decision decisionAfter(const DbError& error, Prompts& prompts)
{
    switch (error.kind()) {
    case DbError::Kind::ProviderFailure:
        return endAfter(missingDatabaseProblem(), prompts);
    case DbError::Kind::WrongPassword:
        // The same words as the slide manager's own start-up: the file is there, only its
        // password is another one, so a reinstall is not the answer.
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

Decision decide(const InstallFolder& folder, Prompts& prompts)
{
    if (const auto problem = firstInstallProblem(folder))
        return endAfter(*problem, prompts);
    try {
        return decisionFor(readLogInSwitch(folder));
    } catch (const DbError& error) {
        qCWarning(lcDb).noquote() << "AdminStartup::decide: the log-in switch cannot be read from"
                                  << folder.databaseFile() << ":" << error.describe();
        return decisionAfter(error, prompts);
    }
}

} // namespace AdminStartup
