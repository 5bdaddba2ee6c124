#include "SettingsCommands.h"

#include "AdminStartup.h"
#include "BoardDatabase.h"
#include "Logging.h"
#include "Prompts.h"
#include "SlideManagerWindow.h"
#include "UsersWindow.h"
#include "Vendor.h"
#include "ZipCodeEntry.h"

#include <QUrl>

SettingsCommands::SettingsCommands(SlideManagerWindow& window, Prompts& prompts,
                                   std::function<void(int)> endProgram, QObject* parent)
    : QObject(parent), m_window(window), m_prompts(prompts), m_endProgram(std::move(endProgram))
{
}

bool SettingsCommands::writeSetting(const QString& column, const QString& value,
                                    const QString& what)
{
    try {
        m_window.writeSetting(column, value);
        return true;
    } catch (const DbError& error) {
        qCWarning(lcDb).noquote() << "SettingsCommands::writeSetting: the" << what
                                  << "was not saved:" << error.describe();
        m_prompts.message(QStringLiteral("The %1 was not saved: %2").arg(what, error.message()),
                          QStringLiteral("Not Saved"), Prompts::Icon::Critical);
        return false;
    }
}

void SettingsCommands::mnuEnterZipCode_Click()
{
    const std::optional<QString> answer =
        m_prompts.input(ZipCodeEntry::promptText(m_window.currentZip()),
                        QStringLiteral("Enter Your Zip Code"), QString());
    const ZipCodeEntry::Result result = ZipCodeEntry::check(answer.value_or(QString()));
    if (!result.accepted()) {
        m_prompts.message(result.text, result.title, Prompts::Icon::Information);
        return;
    }
    if (writeSetting(QStringLiteral("ZipCode"), result.zip, QStringLiteral("zip code")))
        m_window.setCurrentZip(result.zip);
}

bool SettingsCommands::hasUserAccounts()
{
    BoardDatabase* db = m_window.database();
    if (!db)
        throw DbError(DbError::Kind::ProviderFailure, QStringLiteral("no open database"));
    return db->run(QStringLiteral("SELECT 1 FROM Users LIMIT 1")).next();
}

void SettingsCommands::mnuTurnOnOffPasswordProtect_Click(const QString& caption)
{
    if (caption == QLatin1String(AdminStartup::turnOnPasswordProtectCaption)) {
        // With no account, the next start would shut everybody out of the program.
        bool accounts = false;
        try {
            accounts = hasUserAccounts();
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
        if (!accounts) {
            m_prompts.message(
                QStringLiteral("Password Protection was not enabled, because there is no user "
                               "account yet. Add one under \"Manage User Names\" first "
                               "(Properties, Password Protect), then turn the protection on."),
                QStringLiteral("No User Accounts"), Prompts::Icon::Exclamation);
            return;
        }
        if (writeSetting(QStringLiteral("UseLogInOption"), QStringLiteral("yes"),
                         QStringLiteral("log-in setting")))
            m_prompts.message(QStringLiteral("Password Protection has been enabled for the next "
                                             "time this application is started."),
                              QStringLiteral("Password Protection ON"), Prompts::Icon::Information);
    } else if (caption == QLatin1String(AdminStartup::turnOffPasswordProtectCaption)) {
        if (writeSetting(QStringLiteral("UseLogInOption"), QStringLiteral("no"),
                         QStringLiteral("log-in setting")))
            m_prompts.message(QStringLiteral("Password Protection has been disabled for the next "
                                             "time this application is started."),
                              QStringLiteral("Password Protection OFF"),
                              Prompts::Icon::Information);
    }
}

void SettingsCommands::mnuManageUserNames_Click()
{
    UsersWindow users(m_window.installFolder(), m_prompts, m_endProgram, &m_window);
    if (users.load())
        users.exec();
}

void SettingsCommands::mnuOpenBackGroundImageFolder_Click()
{
    // The desktop's file manager, where pictures can be looked at, renamed and deleted.
    m_prompts.openUrl(QUrl::fromLocalFile(m_window.installFolder().backgroundsFolder()));
}

void SettingsCommands::openVendorPage(const QString& path)
{
    m_prompts.openUrl(QUrl(QLatin1String(Vendor::webAddress) + path));
}

void SettingsCommands::mnuAboutThis_Click()
{
    m_prompts.message(QStringLiteral("Brevix version %1").arg(QLatin1String(Vendor::version)),
                      QStringLiteral("About"), Prompts::Icon::Information);
}
