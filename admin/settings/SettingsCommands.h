#pragma once

#include <QObject>
#include <functional>

class AdminSession;
class Prompts;
class QWidget;

// The admin program's settings commands: the zip code for the temperature, the log-in switch
// and the user accounts it needs, the backgrounds folder.
class SettingsCommands : public QObject
{
    Q_OBJECT
public:
    // The session and the window, which the accounts window belongs to, must outlive this
    // object.
    SettingsCommands(AdminSession& session, Prompts& prompts, std::function<void(int)> endProgram,
                     QWidget* window, QObject* parent = nullptr);

    void mnuEnterZipCode_Click();
    // caption is the switch's menu caption, which says whether it turns protection on or off.
    void mnuTurnOnOffPasswordProtect_Click(const QString& caption);
    void mnuManageUserNames_Click();
    void mnuOpenBackGroundImageFolder_Click();

private:
    bool saveSetting(const QString& column, const QString& value, const QString& what);
    void switchLogInOn();

    AdminSession& m_session;
    Prompts& m_prompts;
    std::function<void(int)> m_endProgram;
    QWidget* m_window;
};
