#pragma once

#include "BoardAutostart.h"

#include <QObject>
#include <QString>

class AdminSession;
class Prompts;
class QWidget;

// The board commands of the admin menu: start and stop the board program, start it at log-in,
// choose the screen it opens on, and switch off the screen saver and power saving. The marks
// of the choices are the menu's: these commands say what they must show.
class BoardControl : public QObject
{
    Q_OBJECT
public:
    static constexpr const char* boardFileName = "Board-Brevix";
    static constexpr const char* powerScriptName = "PowerSettings-ALLAlwaysOn.sh";
    static constexpr const char* screenSaverScriptName = "Set-Screen-Saver-To-None.sh";
    // The stored screen choices.
    static constexpr const char* defaultScreen = "default";
    static constexpr const char* leftScreen = "left";
    static constexpr const char* rightScreen = "right";

    // The session and the window, which the boards list belongs to, must outlive this object.
    BoardControl(AdminSession& session, Prompts& prompts, QWidget* window,
                 QObject* parent = nullptr);

    // Shows the stored screen choice as it is; any other value, or a choice that cannot be
    // read, shows none.
    void fncCheckScreenToLoadBoardOn();
    // Shows whether the board starts at log-in, from the files as they are now.
    void showStartAtLogIn();

    void mnuStartBoard_Click();
    void mnuStopBoard_Click();
    void mnuStartBoardAtLogIn_Click(bool on);
    void mnuDefaultScreen_Click();
    void mnuLeftScreen_Click();
    void mnuRightScreen_Click();
    void mnuDisableScreenShutDown_Click();
    void mnuBoards_Click();

signals:
    // The screen choice to show as chosen; empty or unknown shows none.
    void screenShown(const QString& position);
    void startAtLogInShown(bool on);

private:
    void chooseScreen(const QString& position);
    bool storeScreen(const QString& position);
    QString readScreen();
    void showScreen(const QString& position);
    // The board program and the scripts lie beside this program, not in the data folder.
    QString programFile(const char* name) const;

    AdminSession& m_session;
    Prompts& m_prompts;
    QWidget* m_window;
    BoardAutostart m_autostart;
    // The choice the check marks show, so a failed write can put them back.
    QString m_shownScreen;
};
