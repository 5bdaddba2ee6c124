/*
 * Builds the admin program's menu bar on the slide manager window and connects each entry to the
 * window, a SettingsCommands or a BoardControl, both created here as children of the bar. The four
 * build methods add menus in the order they appear, each through addEntry, which sets the entry's
 * object name and connects its triggered signal. Check marks for the board screen and
 * start-at-log-in follow the BoardControl's screenShown and startAtLogInShown signals;
 * showStoredChoices runs last so those connections already exist. The Help entries open vendor
 * pages through SettingsCommands.
 */
#include "AdminMenuBar.h"

#include "BoardControl.h"
#include "SettingsCommands.h"
#include "SlideManagerWindow.h"

#include <QAction>
#include <QMenu>

// The bar's parent is the window, and both command objects take the bar as parent, so all three
// are deleted with the window.
AdminMenuBar::AdminMenuBar(SlideManagerWindow& window, Prompts& prompts,
                           std::function<void(int)> endProgram)
    : QMenuBar(&window), m_window(window),
      m_settings(new SettingsCommands(window, prompts, std::move(endProgram), this)),
      m_board(new BoardControl(window, prompts, this))
{
    setObjectName(QStringLiteral("mnuBar"));
    setAccessibleName(QStringLiteral("Menu bar"));
    buildFileMenu();
    buildPropertiesMenu();
    buildBoardMenu();
    buildHelpMenu();
    showStoredChoices();
    // Attached last, so the window gets a fully built bar.
    window.setMenuBar(this);
}

// The receiver is the connection's context object: when it is destroyed the entry stops calling
// the command. Lambdas pass this, so they live as long as the bar.
template <typename Receiver, typename Command>
QAction* AdminMenuBar::addEntry(QMenu* menu, const char* name, const QString& caption,
                                Receiver* receiver, Command command)
{
    QAction* entry = menu->addAction(caption);
    entry->setObjectName(QLatin1String(name));
    connect(entry, &QAction::triggered, receiver, command);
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
    QMenu* menu = addMenu(caption);
    menu->setObjectName(QLatin1String(name));
    return menu;
}

void AdminMenuBar::buildFileMenu()
{
    QMenu* file = addTopMenu("mnuFile", QStringLiteral("File"));
    mnuExit = addEntry(file, "mnuExit", QStringLiteral("Exit"), &m_window, &QWidget::close);
}

void AdminMenuBar::buildPropertiesMenu()
{
    QMenu* properties = addTopMenu("mnuProperties", QStringLiteral("Properties"));

    QMenu* password =
        addMenuNamed(properties, "mnuPasswordProtect", QStringLiteral("Password Protect"));
    // The lambda reads the entry's caption when it is triggered, so it passes whatever text the
    // entry has at that moment.
    mnuTurnOnOffPasswordProtect = addEntry(
        password, "mnuTurnOnOffPasswordProtect",
        QStringLiteral("Turn On/Off Password Protection Feature"), this, [this] {
            // The caption says which way the switch goes: it is set at start-up.
            m_settings->mnuTurnOnOffPasswordProtect_Click(mnuTurnOnOffPasswordProtect->text());
        });
    mnuManageUserNames =
        addEntry(password, "mnuManageUserNames", QStringLiteral("Manage User Names"), m_settings,
                 &SettingsCommands::mnuManageUserNames_Click);

    QMenu* images = addMenuNamed(properties, "mnuBGImages", QStringLiteral("BackGround Images"));
    mnuAddBackgroundPicture =
        addEntry(images, "mnuAddBackgroundPicture", QStringLiteral("Add Background Picture\u2026"),
                 &m_window, &SlideManagerWindow::mnuAddBackgroundPicture_Click);
    mnuOpenBackGroundImageFolder =
        addEntry(images, "mnuOpenBackGroundImageFolder", QStringLiteral("Open Backgrounds Folder"),
                 m_settings, &SettingsCommands::mnuOpenBackGroundImageFolder_Click);
    mnuReloadImageCombo = addEntry(images, "mnuReloadImageCombo",
                                   QStringLiteral("Reload BackGround Image Drop Down Box"),
                                   &m_window, &SlideManagerWindow::mnuReloadImageCombo_Click);

    QMenu* screens = addMenuNamed(properties, "mnuChooseScreen",
                                  QStringLiteral("Choose Screen To Run Board Application On"));
    mnuDefaultScreen = addEntry(screens, "mnuDefaultScreen", QStringLiteral("Default Screen"),
                                m_board, &BoardControl::mnuDefaultScreen_Click);
    mnuLeftScreen = addEntry(screens, "mnuLeftScreen", QStringLiteral("Left Screen"), m_board,
                             &BoardControl::mnuLeftScreen_Click);
    mnuRightScreen = addEntry(screens, "mnuRightScreen", QStringLiteral("Right Screen"), m_board,
                              &BoardControl::mnuRightScreen_Click);
    // Checkable so showScreen can mark the chosen screen; the mark is set from screenShown, not
    // from the click itself.
    for (QAction* screen : {mnuDefaultScreen, mnuLeftScreen, mnuRightScreen})
        screen->setCheckable(true);
    connect(m_board, &BoardControl::screenShown, this, &AdminMenuBar::showScreen);

    // Added straight to Properties, after the three submenus, not inside one of them.
    mnuDisableScreenShutDown = addEntry(
        properties, "mnuDisableScreenShutDown",
        QStringLiteral("Disable - Screen Saver/Sleep Mode/Hibernation/Monitor Shut Off On This PC"),
        m_board, &BoardControl::mnuDisableScreenShutDown_Click);
    mnuEnterZipCode = addEntry(properties, "mnuEnterZipCode",
                               QStringLiteral("Enter Local Zip Code For Temperature Feature"),
                               m_settings, &SettingsCommands::mnuEnterZipCode_Click);
}

// Another board command goes here: one addEntry line in the order the menu shows it.
void AdminMenuBar::buildBoardMenu()
{
    mnuStartStopBoard = addTopMenu("mnuStartStopBoard", QStringLiteral("Start/Stop Board"));
    mnuStartBoard =
        addEntry(mnuStartStopBoard, "mnuStartBoard", QStringLiteral("Start Board Application"),
                 m_board, &BoardControl::mnuStartBoard_Click);
    mnuStopBoard =
        addEntry(mnuStartStopBoard, "mnuStopBoard", QStringLiteral("Stop Board Application"),
                 m_board, &BoardControl::mnuStopBoard_Click);
    mnuStartBoardAtLogIn =
        addEntry(mnuStartStopBoard, "mnuStartBoardAtLogIn", QStringLiteral("Start Board at Log-In"),
                 m_board, &BoardControl::mnuStartBoardAtLogIn_Click);
    // Checkable; its mark is set by startAtLogInShown and refreshed each time the menu opens.
    mnuStartBoardAtLogIn->setCheckable(true);
    connect(m_board, &BoardControl::startAtLogInShown, mnuStartBoardAtLogIn, &QAction::setChecked);
    // The files may be changed outside this program; the mark shows what is there.
    connect(mnuStartStopBoard, &QMenu::aboutToShow, m_board, &BoardControl::showStartAtLogIn);
    mnuBoards = addEntry(mnuStartStopBoard, "mnuBoards", QStringLiteral("Boards"), m_board,
                         &BoardControl::mnuBoards_Click);
    // Checked once here: an entry disabled at construction stays disabled even if a server appears
    // later.
    mnuBoards->setEnabled(m_window.server() != nullptr);
}

void AdminMenuBar::buildHelpMenu()
{
    QMenu* help = addTopMenu("mnuHelp", QStringLiteral("Help"));
    // Builds one slot per path; each path is a string literal with static storage, so the captured
    // pointer stays valid for the bar's life.
    const auto page = [this](const char* path) {
        return [this, path] { m_settings->openVendorPage(QLatin1String(path)); };
    };
    mnuWebsite =
        addEntry(help, "mnuWebsite", QStringLiteral("Brevix Website"), this, page("/brevix.htm"));
    mnuContactUS =
        addEntry(help, "mnuContactUS", QStringLiteral("Contact Us"), this, page("/contact.php"));
    mnuTutorials = addEntry(help, "mnuTutorials", QStringLiteral("How To Tutorials"), this,
                            page("/support.htm"));
    mnuAboutThis = addEntry(help, "mnuAboutThis", QStringLiteral("About Brevix"), m_settings,
                            &SettingsCommands::mnuAboutThis_Click);
}

// Runs after every menu is built, so the entries and the connections to the board's signals
// already exist.
void AdminMenuBar::showStoredChoices()
{
    m_board->fncCheckScreenToLoadBoardOn();
    m_board->showStartAtLogIn();
}

void AdminMenuBar::showScreen(const QString& position)
{
    // Each screen entry is checked only when the position equals its constant; a position that
    // matches none clears all three marks.
    mnuDefaultScreen->setChecked(position == QLatin1String(BoardControl::defaultScreen));
    mnuLeftScreen->setChecked(position == QLatin1String(BoardControl::leftScreen));
    mnuRightScreen->setChecked(position == QLatin1String(BoardControl::rightScreen));
}
