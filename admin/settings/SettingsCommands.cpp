/*
 * Runs the admin program's settings commands. Each write goes through saveSetting, which logs a
 * DbError, shows it, and returns false, so callers confirm a change only when it was stored.
 * Turning the log-in on first counts the accounts and refuses when there are none. Managing user
 * names opens the accounts window modally, but only if it could load. The backgrounds folder is
 * handed to the desktop through Prompts::openUrl.
 */
#include "SettingsCommands.h"

#include "AdminSession.h"
#include "AdminStartup.h"
#include "DbError.h"
#include "Logging.h"
#include "Prompts.h"
#include "UserAccounts.h"
#include "UsersWindow.h"
#include "ZipCodeEntry.h"

#include <QUrl>

SettingsCommands::SettingsCommands(AdminSession& session, Prompts& prompts,
                                   std::function<void(int)> endProgram, QWidget* window,
                                   QObject* parent)
    : QObject(parent), m_session(session), m_prompts(prompts), m_endProgram(std::move(endProgram)),
      m_window(window)
{
}

// what names the setting in both the log line and the user's message, for example "zip code".
bool SettingsCommands::saveSetting(const QString& column, const QString& value, const QString& what)
{
    try {
        m_session.settings().write(column, value);
        return true;
    } catch (const DbError& error) {
        qCWarning(lcDb).noquote() << "SettingsCommands::saveSetting: the" << what
                                  << "was not saved:" << error.describe();
        m_prompts.message(QStringLiteral("The %1 was not saved: %2").arg(what, error.message()),
                          QStringLiteral("Not Saved"), Prompts::Icon::Critical);
        return false;
    }
}

void SettingsCommands::mnuEnterZipCode_Click()
{
    // The box starts empty, and the stored zip code appears only in the prompt text.
    const std::optional<QString> answer =
        m_prompts.input(ZipCodeEntry::promptText(m_session.settings().storedZipCode()),
                        QStringLiteral("Enter Your Zip Code"), QString());
    // A cancelled prompt gives no value and is checked as an empty answer, so it reports "No Text
    // Entered". check trims the answer, needs at least five characters, all of them digits, and
    // keeps the first five: "123456789" is saved as "12345", while "12345-6789" is refused.
    const ZipCodeEntry::Result result = ZipCodeEntry::check(answer.value_or(QString()));
    if (!result.accepted()) {
        m_prompts.message(result.text, result.title, Prompts::Icon::Information);
        return;
    }
    // The result is not needed, because a failure has already been reported inside saveSetting.
    saveSetting(QStringLiteral("ZipCode"), result.zip, QStringLiteral("zip code"));
}

void SettingsCommands::mnuTurnOnOffPasswordProtect_Click(const QString& caption)
{
    // The caption decides the direction. A caption that matches neither constant does nothing.
    if (caption == QLatin1String(AdminStartup::turnOnPasswordProtectCaption)) {
        switchLogInOn();
    } else if (caption == QLatin1String(AdminStartup::turnOffPasswordProtectCaption)) {
        // Turning the protection off needs no account check, and the change takes effect at the
        // next start.
        if (saveSetting(QStringLiteral("UseLogInOption"), QStringLiteral("no"),
                        QStringLiteral("log-in setting")))
            m_prompts.message(QStringLiteral("Password Protection has been disabled for the next "
                                             "time this application is started."),
                              QStringLiteral("Password Protection OFF"),
                              Prompts::Icon::Information);
    }
}

// With no account, the next start would shut everybody out of the program.
void SettingsCommands::switchLogInOn()
{
    // Stays 0 only if the count succeeds with no rows. A read failure returns early below.
    qint64 accounts = 0;
    try {
        accounts = UserAccounts(m_session.database()).count();
    } catch (const DbError& error) {
        qCWarning(lcDb).noquote() << "SettingsCommands::mnuTurnOnOffPasswordProtect_Click: "
                                     "the user accounts cannot be read:"
                                  << error.describe();
        m_prompts.message(QStringLiteral("Password Protection was not enabled: the user "
                                         "accounts could not be read (%1).")
                              .arg(error.message()),
                          QStringLiteral("Not Saved"), Prompts::Icon::Critical);
        return;
    }
    // Zero accounts are refused before anything is written, so UseLogInOption stays as it was.
    if (accounts == 0) {
        m_prompts.message(
            QStringLiteral("Password Protection was not enabled, because there is no user "
                           "account yet. Add one under \"Manage User Names\" first "
                           "(Properties, Password Protect), then turn the protection on."),
            QStringLiteral("No User Accounts"), Prompts::Icon::Exclamation);
        return;
    }
    // Written only with at least one account. The confirmation appears only when the write
    // succeeded.
    if (saveSetting(QStringLiteral("UseLogInOption"), QStringLiteral("yes"),
                    QStringLiteral("log-in setting")))
        m_prompts.message(QStringLiteral("Password Protection has been enabled for the next "
                                         "time this application is started."),
                          QStringLiteral("Password Protection ON"), Prompts::Icon::Information);
}

void SettingsCommands::mnuManageUserNames_Click()
{
    UsersWindow users(m_session, m_prompts, m_endProgram, m_window);
    // load returns false only after it has shown its message and called endProgram, so the dialog
    // is not run then. After other database errors load still returns true and the window opens.
    if (users.load())
        users.exec();
}

void SettingsCommands::mnuOpenBackGroundImageFolder_Click()
{
    // The desktop's file manager, where pictures can be looked at, renamed and deleted.
    m_prompts.openUrl(QUrl::fromLocalFile(m_session.installFolder().backgroundsFolder()));
}
