#pragma once

#include <QObject>
#include <functional>

class BoardControl;
class Prompts;
class SettingsCommands;
class SlideManagerWindow;

// Puts the admin program's menu commands on the slide manager's menu bar: board control,
// settings and help, and the user accounts window.
class AdminMenuCommands : public QObject
{
    Q_OBJECT
public:
    AdminMenuCommands(SlideManagerWindow& window, Prompts& prompts,
                      std::function<void(int)> endProgram);

    // Call once the window has loaded: marks the stored screen and enables the commands.
    void connectMenus();

    void mnuManageUserNames_Click();

private:
    SlideManagerWindow& m_window;
    Prompts& m_prompts;
    std::function<void(int)> m_endProgram;
    SettingsCommands* m_settings;
    BoardControl* m_board;
};
