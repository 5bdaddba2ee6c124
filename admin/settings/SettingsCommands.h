#pragma once

#include <QObject>

class Prompts;
class SlideManagerWindow;

// The slide manager's settings and help commands: the zip code for the temperature, the
// log-in switch, the backgrounds folder, the vendor's web pages and About.
class SettingsCommands : public QObject
{
    Q_OBJECT
public:
    SettingsCommands(SlideManagerWindow& window, Prompts& prompts);

    // Connects and enables the menu entries these commands serve.
    void connectMenus();

    void mnuEnterZipCode_Click();
    void mnuTurnOnOffPasswordProtect_Click();
    void mnuOpenBackGroundImageFolder_Click();
    void openVendorPage(const QString& path);
    void mnuAboutThis_Click();

private:
    bool writeSetting(const QString& column, const QString& value, const QString& what);
    // Throws DbError when the accounts cannot be read.
    bool hasUserAccounts();

    SlideManagerWindow& m_window;
    Prompts& m_prompts;
};
