#pragma once

#include <QMenuBar>
#include <functional>

class BoardControl;
class Prompts;
class SettingsCommands;
class SlideManagerWindow;

// The admin program's menu bar: every menu and entry with its caption, in its order, each entry
// connected to the command that serves it. It puts itself on the slide manager, which only
// hosts it. Build it once the window has loaded: the marks show the stored choices.
class AdminMenuBar : public QMenuBar
{
    Q_OBJECT
public:
    AdminMenuBar(SlideManagerWindow& window, Prompts& prompts, std::function<void(int)> endProgram);

    // The entries, by their object names.
    QAction *mnuExit, *mnuTurnOnOffPasswordProtect, *mnuManageUserNames;
    QAction *mnuAddBackgroundPicture, *mnuOpenBackGroundImageFolder, *mnuReloadImageCombo;
    QAction *mnuDefaultScreen, *mnuLeftScreen, *mnuRightScreen, *mnuDisableScreenShutDown;
    QAction *mnuEnterZipCode, *mnuStartBoard, *mnuStopBoard, *mnuStartBoardAtLogIn;
    QMenu* mnuStartStopBoard;
    // Only boards on a server say that they are alive: enabled there alone.
    QAction* mnuBoards;
    QAction *mnuWebsite, *mnuContactUS, *mnuTutorials, *mnuAboutThis;

private:
    void buildFileMenu();
    void buildPropertiesMenu();
    void buildBoardMenu();
    void buildHelpMenu();
    void showStoredChoices();
    void showScreen(const QString& position);

    QMenu* addMenuNamed(QMenu* parent, const char* name, const QString& caption);
    QMenu* addTopMenu(const char* name, const QString& caption);
    // One entry, connected to the command that runs when it is triggered.
    template <typename Receiver, typename Command>
    QAction* addEntry(QMenu* menu, const char* name, const QString& caption, Receiver* receiver,
                      Command command);

    SlideManagerWindow& m_window;
    SettingsCommands* m_settings;
    BoardControl* m_board;
};
