#pragma once

#include "BoardAutostart.h"

#include <QObject>
#include <QString>

class Prompts;
class QAction;
class SlideManagerWindow;

// The board commands of the slide manager's menu bar: start and stop the board program, start
// it at log-in, choose the screen it opens on, and switch off the screen saver and power saving.
class BoardControl : public QObject
{
    Q_OBJECT
public:
    static constexpr const char* boardFileName = "Board-Brevix";
    static constexpr const char* powerScriptName = "PowerSettings-ALLAlwaysOn.sh";
    static constexpr const char* screenSaverScriptName = "Set-Screen-Saver-To-None.sh";

    // The window must outlive this object.
    BoardControl(SlideManagerWindow& window, Prompts& prompts);

    // Wires the seven menu entries, and "Boards" on a server, to the commands below and enables
    // them.
    void connectMenus();

    // Checks the screen entry that matches the stored choice exactly; any other value, or a
    // choice that cannot be read, checks none.
    void fncCheckScreenToLoadBoardOn();

    void mnuStartBoard_Click();
    void mnuStopBoard_Click();
    void mnuStartBoardAtLogIn_Click(bool on);
    void mnuDefaultScreen_Click();
    void mnuLeftScreen_Click();
    void mnuRightScreen_Click();
    void mnuDisableScreenShutDown_Click();
    void mnuBoards_Click();

private:
    void showStartAtLogIn();
    void makeScreenEntriesCheckable();
    void chooseScreen(const QString& position);
    bool storeScreen(const QString& position);
    QString readScreen();
    void showScreen(const QString& position);
    QString installFile(const char* name) const;

    SlideManagerWindow& m_window;
    Prompts& m_prompts;
    BoardAutostart m_autostart;
    // The choice the check marks show, so a failed write can put them back.
    QString m_shownScreen;
};
