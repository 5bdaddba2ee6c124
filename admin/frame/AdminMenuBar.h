#pragma once

#include <QMenuBar>

// The admin program's menu bar: every menu and entry with its caption, in its order. It knows
// no command: the program connects each entry to the one that serves it.
class AdminMenuBar : public QMenuBar
{
    Q_OBJECT
public:
    explicit AdminMenuBar(QWidget* parent = nullptr);

    // The entries, by their object names.
    QAction *mnuExit, *mnuTurnOnOffPasswordProtect, *mnuManageUserNames;
    QAction *mnuAddBackgroundPicture, *mnuOpenBackGroundImageFolder, *mnuReloadImageCombo;
    QAction *mnuDefaultScreen, *mnuLeftScreen, *mnuRightScreen, *mnuDisableScreenShutDown;
    QAction *mnuEnterZipCode, *mnuStartBoard, *mnuStopBoard, *mnuStartBoardAtLogIn;
    // The screen's turn clockwise, each entry's data its degrees.
    QList<QAction*> mnuRotations;
    QAction* mnuScreenOnTimes;
    QMenu* mnuStartStopBoard;
    QAction *mnuBoards, *mnuAnnouncements;
    QAction* mnuMenuItems;
    QAction *mnuWebsite, *mnuContactUS, *mnuTutorials, *mnuAboutThis;

private:
    void buildFileMenu();
    void buildMenuMenu();
    void buildPropertiesMenu();
    void buildRotationMenu(QMenu* properties);
    void buildBoardMenu();
    void buildHelpMenu();

    QMenu* addMenuNamed(QMenu* parent, const char* name, const QString& caption);
    QMenu* addTopMenu(const char* name, const QString& caption);
    static QAction* addEntry(QMenu* menu, const char* name, const QString& caption);
};
