/*
 * Builds the whole menu bar when it is constructed, one builder per top-level menu, in the order
 * they appear left to right. Every menu and entry gets an object name through the add helpers, and
 * each entry a caller needs is kept in a public member. The screen, rotation and start-at-log-in
 * entries are made checkable here, but their marks are set only by the connections made elsewhere.
 */
#include "AdminMenuBar.h"

#include <QAction>
#include <QMenu>

AdminMenuBar::AdminMenuBar(QWidget* parent) : QMenuBar(parent)
{
    setObjectName(QStringLiteral("mnuBar"));
    setAccessibleName(QStringLiteral("Menu bar"));
    buildFileMenu();
    buildMenuMenu();
    buildPropertiesMenu();
    buildBoardMenu();
    buildHelpMenu();
}

// The name is stored as the entry's object name, so each entry can be found by the same name as
// its member.
QAction* AdminMenuBar::addEntry(QMenu* menu, const char* name, const QString& caption)
{
    QAction* entry = menu->addAction(caption);
    entry->setObjectName(QLatin1String(name));
    return entry;
}

QMenu* AdminMenuBar::addMenuNamed(QMenu* parent, const char* name, const QString& caption)
{
    QMenu* menu = parent->addMenu(caption);
    menu->setObjectName(QLatin1String(name));
    return menu;
}

QMenu* AdminMenuBar::addTopMenu(const char* name, const QString& caption)
{
    // QMenuBar::addMenu puts the menu at the top level, after the ones added before it.
    QMenu* menu = addMenu(caption);
    menu->setObjectName(QLatin1String(name));
    return menu;
}

void AdminMenuBar::buildFileMenu()
{
    QMenu* file = addTopMenu("mnuFile", QStringLiteral("File"));
    mnuExit = addEntry(file, "mnuExit", QStringLiteral("Exit"));
}

void AdminMenuBar::buildMenuMenu()
{
    QMenu* menu = addTopMenu("mnuMenu", QStringLiteral("Menu"));
    mnuMenuItems = addEntry(menu, "mnuMenuItems", QStringLiteral("Menu Items\u2026"));
}

void AdminMenuBar::buildPropertiesMenu()
{
    QMenu* properties = addTopMenu("mnuProperties", QStringLiteral("Properties"));

    QMenu* password =
        addMenuNamed(properties, "mnuPasswordProtect", QStringLiteral("Password Protect"));
    mnuTurnOnOffPasswordProtect =
        addEntry(password, "mnuTurnOnOffPasswordProtect",
                 QStringLiteral("Turn On/Off Password Protection Feature"));
    mnuManageUserNames =
        addEntry(password, "mnuManageUserNames", QStringLiteral("Manage User Names"));

    QMenu* images = addMenuNamed(properties, "mnuBGImages", QStringLiteral("BackGround Images"));
    mnuAddBackgroundPicture =
        addEntry(images, "mnuAddBackgroundPicture", QStringLiteral("Add Background Picture\u2026"));
    mnuOpenBackGroundImageFolder =
        addEntry(images, "mnuOpenBackGroundImageFolder", QStringLiteral("Open Backgrounds Folder"));
    mnuReloadImageCombo = addEntry(images, "mnuReloadImageCombo",
                                   QStringLiteral("Reload BackGround Image Drop Down Box"));

    QMenu* screens = addMenuNamed(properties, "mnuChooseScreen",
                                  QStringLiteral("Choose Screen To Run Board Application On"));
    mnuDefaultScreen = addEntry(screens, "mnuDefaultScreen", QStringLiteral("Default Screen"));
    mnuLeftScreen = addEntry(screens, "mnuLeftScreen", QStringLiteral("Left Screen"));
    mnuRightScreen = addEntry(screens, "mnuRightScreen", QStringLiteral("Right Screen"));
    // The three screen entries can hold a check mark; which one is marked is set by a screen
    // report, not by a click on its own.
    for (QAction* screen : {mnuDefaultScreen, mnuLeftScreen, mnuRightScreen})
        screen->setCheckable(true);
    buildRotationMenu(properties);

    mnuDisableScreenShutDown =
        addEntry(properties, "mnuDisableScreenShutDown",
                 QStringLiteral(
                     "Disable - Screen Saver/Sleep Mode/Hibernation/Monitor Shut Off On This PC"));
    mnuEnterZipCode = addEntry(properties, "mnuEnterZipCode",
                               QStringLiteral("Enter Local Zip Code For Temperature Feature"));
    mnuScreenOnTimes =
        addEntry(properties, "mnuScreenOnTimes", QStringLiteral("Screen On Times\u2026"));
}

void AdminMenuBar::buildRotationMenu(QMenu* properties)
{
    QMenu* rotation =
        addMenuNamed(properties, "mnuBoardRotation", QStringLiteral("Turn Board Screen"));
    // The degrees run clockwise in steps of 90, and each pair becomes one entry in this order.
    const QList<QPair<int, QString>> turns{
        {0, QStringLiteral("0\u00b0 (Landscape, Not Turned)")},
        {90, QStringLiteral("90\u00b0 (Portrait, Turned Clockwise)")},
        {180, QStringLiteral("180\u00b0 (Upside Down)")},
        {270, QStringLiteral("270\u00b0 (Portrait, Turned Anticlockwise)")}};
    for (const auto& [degrees, caption] : turns) {
        QAction* entry = rotation->addAction(caption);
        // Each entry is named from its degrees: the 270 entry becomes mnuRotation270.
        entry->setObjectName(QStringLiteral("mnuRotation%1").arg(degrees));
        // The degrees are stored as the entry's data, which the program reads back both on a click
        // and when matching a report.
        entry->setData(degrees);
        entry->setCheckable(true);
        // The list keeps the menu's order: 0, 90, 180, 270.
        mnuRotations << entry;
    }
}

// Another board command goes here: one addEntry line in the order the menu shows it, and its
// connection in AdminProgram.
void AdminMenuBar::buildBoardMenu()
{
    // The menu itself is kept as a member so its aboutToShow signal can refresh the
    // start-at-log-in mark.
    mnuStartStopBoard = addTopMenu("mnuStartStopBoard", QStringLiteral("Start/Stop Board"));
    mnuStartBoard =
        addEntry(mnuStartStopBoard, "mnuStartBoard", QStringLiteral("Start Board Application"));
    mnuStopBoard =
        addEntry(mnuStartStopBoard, "mnuStopBoard", QStringLiteral("Stop Board Application"));
    mnuStartBoardAtLogIn = addEntry(mnuStartStopBoard, "mnuStartBoardAtLogIn",
                                    QStringLiteral("Start Board at Log-In"));
    // Only this entry in the menu holds a check mark.
    mnuStartBoardAtLogIn->setCheckable(true);
    mnuBoards = addEntry(mnuStartStopBoard, "mnuBoards", QStringLiteral("Boards"));
    mnuAnnouncements =
        addEntry(mnuStartStopBoard, "mnuAnnouncements", QStringLiteral("Announcements\u2026"));
}

void AdminMenuBar::buildHelpMenu()
{
    // None of the help entries is checkable.
    QMenu* help = addTopMenu("mnuHelp", QStringLiteral("Help"));
    mnuWebsite = addEntry(help, "mnuWebsite", QStringLiteral("Brevix Website"));
    mnuContactUS = addEntry(help, "mnuContactUS", QStringLiteral("Contact Us"));
    mnuTutorials = addEntry(help, "mnuTutorials", QStringLiteral("How To Tutorials"));
    mnuAboutThis = addEntry(help, "mnuAboutThis", QStringLiteral("About Brevix"));
}
