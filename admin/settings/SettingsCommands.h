#pragma once

#include <QObject>
#include <functional>

class Prompts;
class SlideManagerWindow;

// The admin program's settings and help commands: the zip code for the temperature, the
// log-in switch and the user accounts, the backgrounds folder, the vendor's web pages and About.
class SettingsCommands : public QObject
{
    Q_OBJECT
public:
    // The window must outlive this object.
    SettingsCommands(SlideManagerWindow& window, Prompts& prompts,
                     std::function<void(int)> endProgram, QObject* parent = nullptr);

    void mnuEnterZipCode_Click();
    // caption is the switch's menu caption, which says whether it turns protection on or off.
    void mnuTurnOnOffPasswordProtect_Click(const QString& caption);
    void mnuManageUserNames_Click();
    void mnuOpenBackGroundImageFolder_Click();
    void openVendorPage(const QString& path);
    void mnuAboutThis_Click();

private:
    bool writeSetting(const QString& column, const QString& value, const QString& what);
    // Throws DbError when the accounts cannot be read.
    bool hasUserAccounts();

    SlideManagerWindow& m_window;
    Prompts& m_prompts;
    std::function<void(int)> m_endProgram;
};
