/*
 * Starts the admin program and builds its menu bar. start runs AdminStartup::decide, keeps the
 * session it hands back, and shows either the log-in window or the slide manager; a log-in that
 * succeeds calls back into showSlideManager. The session, the prompts and the clock are held by
 * reference in every window and command built here, so the session has to outlive those windows.
 * addMenuBar creates the menu bar and its command objects, wires each entry through the connect
 * helpers below, and only then asks the commands for the stored choices, so that their first
 * reports reach connected check marks and the preview.
 */
#include "AdminProgram.h"

#include "AdminMenuBar.h"
#include "AdminStartup.h"
#include "AnnouncementsWindow.h"
#include "BoardControl.h"
#include "HelpCommands.h"
#include "LoginWindow.h"
#include "MenuItemsWindow.h"
#include "RotationChoice.h"
#include "ScreenOnTimesWindow.h"
#include "SettingsCommands.h"
#include "SlideManagerWindow.h"
#include "SlidePreview.h"

#include <QAction>
#include <QMenu>

namespace
{
void connectFileAndPictures(const AdminMenuBar& menus, SlideManagerWindow& window,
                            SettingsCommands* settings)
{
    // Exit only closes the slide manager window; it does not end the program by itself.
    QObject::connect(menus.mnuExit, &QAction::triggered, &window, &QWidget::close);
    QObject::connect(menus.mnuAddBackgroundPicture, &QAction::triggered, &window,
                     &SlideManagerWindow::mnuAddBackgroundPicture_Click);
    QObject::connect(menus.mnuOpenBackGroundImageFolder, &QAction::triggered, settings,
                     &SettingsCommands::mnuOpenBackGroundImageFolder_Click);
    QObject::connect(menus.mnuReloadImageCombo, &QAction::triggered, &window,
                     &SlideManagerWindow::mnuReloadImageCombo_Click);
}

// One Menu Items window at a time, on the program's session: the entry raises it when open.
void connectMenu(const AdminMenuBar& menus, SlideManagerWindow& window, AdminSession& session,
                 Prompts& prompts)
{
    QObject::connect(
        menus.mnuMenuItems, &QAction::triggered, &window, [&window, &session, &prompts] {
            // Only a direct child of the slide manager counts. A closed window deletes itself on
            // close, so after that none is found and the next trigger builds and loads a fresh
            // one.
            auto* items = window.findChild<MenuItemsWindow*>(QString(), Qt::FindDirectChildrenOnly);
            if (!items) {
                items = new MenuItemsWindow(session, prompts, &window);
                items->setAttribute(Qt::WA_DeleteOnClose);
                // load runs only when the window is created, so raising a window that is already
                // open keeps what it shows.
                items->load();
            }
            items->show();
            items->raise();
            items->activateWindow();
        });
}

// One Announcements window at a time, as for the menu items.
void connectAnnouncements(const AdminMenuBar& menus, SlideManagerWindow& window,
                          AdminSession& session, Prompts& prompts, const Clock& clock)
{
    QObject::connect(menus.mnuAnnouncements, &QAction::triggered, &window,
                     [&window, &session, &prompts, &clock] {
                         // The lookup and the raise work as for the menu items, but the window is
                         // shown without a separate load call.
                         auto* shown = window.findChild<AnnouncementsWindow*>(
                             QString(), Qt::FindDirectChildrenOnly);
                         if (!shown) {
                             shown = new AnnouncementsWindow(session, prompts, clock, &window);
                             shown->setAttribute(Qt::WA_DeleteOnClose);
                         }
                         shown->show();
                         shown->raise();
                         shown->activateWindow();
                     });
}

void connectSettings(const AdminMenuBar& menus, SettingsCommands* settings)
{
    // The action pointer is captured so the slot can read the caption at the moment the entry is
    // triggered, not at connect time.
    QAction* password = menus.mnuTurnOnOffPasswordProtect;
    // The caption says which way the switch goes: it is set at start-up.
    QObject::connect(password, &QAction::triggered, settings, [settings, password] {
        // The command learns the current direction from the caption text alone, so the caption set
        // in showSlideManager has to match what the command expects.
        settings->mnuTurnOnOffPasswordProtect_Click(password->text());
    });
    QObject::connect(menus.mnuManageUserNames, &QAction::triggered, settings,
                     &SettingsCommands::mnuManageUserNames_Click);
    QObject::connect(menus.mnuEnterZipCode, &QAction::triggered, settings,
                     &SettingsCommands::mnuEnterZipCode_Click);
}

// Window-modal, so one at a time.
void connectScreenOnTimes(const AdminMenuBar& menus, SlideManagerWindow& window,
                          AdminSession& session, Prompts& prompts)
{
    QObject::connect(menus.mnuScreenOnTimes, &QAction::triggered, &window,
                     [&window, &session, &prompts] {
                         // A new dialog is made on each trigger. open shows it window-modal and
                         // returns at once, and WA_DeleteOnClose frees it when it closes.
                         auto* dialog = new ScreenOnTimesWindow(session, prompts, &window);
                         dialog->setAttribute(Qt::WA_DeleteOnClose);
                         dialog->open();
                     });
}

void connectScreens(const AdminMenuBar& menus, BoardControl* board)
{
    QObject::connect(menus.mnuDefaultScreen, &QAction::triggered, board,
                     &BoardControl::mnuDefaultScreen_Click);
    QObject::connect(menus.mnuLeftScreen, &QAction::triggered, board,
                     &BoardControl::mnuLeftScreen_Click);
    QObject::connect(menus.mnuRightScreen, &QAction::triggered, board,
                     &BoardControl::mnuRightScreen_Click);
    // Pairs each screen entry with the position string BoardControl uses for it, so a report can
    // be matched back to its entry.
    const QList<QPair<QAction*, const char*>> entries{
        {menus.mnuDefaultScreen, BoardControl::defaultScreen},
        {menus.mnuLeftScreen, BoardControl::leftScreen},
        {menus.mnuRightScreen, BoardControl::rightScreen}};
    // The lambda checks only the entry whose stored string equals the reported position and
    // unchecks the other two. For example, a report equal to BoardControl::leftScreen leaves Left
    // Screen as the only mark. A position that matches none clears all three marks.
    QObject::connect(board, &BoardControl::screenShown, menus.mnuDefaultScreen,
                     [entries](const QString& position) {
                         for (const auto& [entry, stored] : entries)
                             entry->setChecked(position == QLatin1String(stored));
                     });
    QObject::connect(menus.mnuDisableScreenShutDown, &QAction::triggered, board,
                     &BoardControl::mnuDisableScreenShutDown_Click);
}

// The preview draws the slide as the turned screen shows it.
void connectRotation(const AdminMenuBar& menus, RotationChoice* rotation,
                     SlideManagerWindow& window)
{
    // The list is copied so the lambda below can own it by value after this function returns.
    const QList<QAction*> entries = menus.mnuRotations;
    for (QAction* entry : entries)
        QObject::connect(entry, &QAction::triggered, rotation,
                         [rotation, entry] { rotation->choose(entry->data().toInt()); });
    // The lambda keeps one mark in step with the reported turn: rotationShown(180) checks the 180
    // entry and clears 0, 90 and 270.
    QObject::connect(rotation, &RotationChoice::rotationShown, rotation, [entries](int degrees) {
        for (QAction* entry : entries)
            entry->setChecked(entry->data().toInt() == degrees);
    });
    // The same report turns the preview, so the marks and the drawn slide always show the same
    // rotation.
    QObject::connect(rotation, &RotationChoice::rotationShown, window.picPreview,
                     &SlidePreview::setRotation);
}

void connectBoard(const AdminMenuBar& menus, BoardControl* board)
{
    QObject::connect(menus.mnuStartBoard, &QAction::triggered, board,
                     &BoardControl::mnuStartBoard_Click);
    QObject::connect(menus.mnuStopBoard, &QAction::triggered, board,
                     &BoardControl::mnuStopBoard_Click);
    QObject::connect(menus.mnuStartBoardAtLogIn, &QAction::triggered, board,
                     &BoardControl::mnuStartBoardAtLogIn_Click);
    // The reported state is put straight onto the entry's check mark.
    QObject::connect(board, &BoardControl::startAtLogInShown, menus.mnuStartBoardAtLogIn,
                     &QAction::setChecked);
    // The files may be changed outside this program; the mark shows what is there.
    QObject::connect(menus.mnuStartStopBoard, &QMenu::aboutToShow, board,
                     &BoardControl::showStartAtLogIn);
    QObject::connect(menus.mnuBoards, &QAction::triggered, board, &BoardControl::mnuBoards_Click);
}

void connectHelp(const AdminMenuBar& menus, HelpCommands* help)
{
    // page returns a slot bound to one path. The paths are string literals, so the captured
    // pointers stay valid for the program's life.
    const auto page = [help](const char* path) {
        return [help, path] { help->openVendorPage(QLatin1String(path)); };
    };
    QObject::connect(menus.mnuWebsite, &QAction::triggered, help, page("/brevix.htm"));
    QObject::connect(menus.mnuContactUS, &QAction::triggered, help, page("/contact.php"));
    QObject::connect(menus.mnuTutorials, &QAction::triggered, help, page("/support.htm"));
    QObject::connect(menus.mnuAboutThis, &QAction::triggered, help,
                     &HelpCommands::mnuAboutThis_Click);
}
} // namespace

// Prompts and Clock are kept as references and must outlive the program object.
AdminProgram::AdminProgram(Prompts& prompts, const Clock& clock,
                           std::function<void(int)> endProgram)
    : m_prompts(prompts), m_clock(clock), m_endProgram(std::move(endProgram))
{
}

// The windows go before the session they read through.
AdminProgram::~AdminProgram()
{
    // The explicit resets fix the order here in the body, independent of the order in which the
    // members are declared.
    m_login.reset();
    m_slideManager.reset();
}

std::optional<int> AdminProgram::start(InstallFolder folder, const AdminSession::Opener& opener)
{
    // decide may show messages and questions through the prompts before it returns.
    AdminStartup::Decision decision = AdminStartup::decide(folder, m_prompts, opener);
    switch (decision.next) {
    // Every ending that decide produces carries the exit code 1.
    case AdminStartup::Decision::Next::End:
        return decision.exitCode;
    case AdminStartup::Decision::Next::ShowSlideManager:
        // The session moves into the program and lives until the program object is destroyed.
        m_session = std::move(decision.session);
        // No log-in was asked for, so protection is off and the entry offers to turn it on.
        showSlideManager(AdminStartup::turnOnPasswordProtectCaption);
        break;
    case AdminStartup::Decision::Next::ShowLogIn:
        m_session = std::move(decision.session);
        showLogIn();
        break;
    }
    // An empty result tells the caller that a window is up and the event loop should run.
    return std::nullopt;
}

void AdminProgram::showLogIn()
{
    // A log-in that succeeds calls the lambda, which builds the slide manager with the "turn off"
    // caption, because protection is on when a log-in was needed. Ending the program goes through
    // endProgram.
    m_login = std::make_unique<LoginWindow>(
        *m_session, m_prompts,
        [this] { showSlideManager(AdminStartup::turnOffPasswordProtectCaption); }, m_endProgram);
    m_login->show();
}

// The password menu caption matches the switch as it was at start-up.
void AdminProgram::showSlideManager(const char* passwordCaption)
{
    m_slideManager = std::make_unique<SlideManagerWindow>(*m_session, m_prompts, m_clock);
    // The window is loaded before the menu bar is added, because addMenuBar expects a loaded slide
    // manager.
    m_slideManager->load();
    AdminMenuBar* menus = addMenuBar(*m_slideManager, *m_session, m_prompts, m_endProgram, m_clock);
    // This overrides the generic caption the menu bar was built with.
    menus->mnuTurnOnOffPasswordProtect->setText(QLatin1String(passwordCaption));
    m_slideManager->show();
}

AdminMenuBar* AdminProgram::addMenuBar(SlideManagerWindow& window, AdminSession& session,
                                       Prompts& prompts, std::function<void(int)> endProgram,
                                       const Clock& clock)
{
    // The menu bar is a child of the window until setMenuBar below hands it to the window.
    auto* menus = new AdminMenuBar(&window);
    auto* settings = new SettingsCommands(session, prompts, std::move(endProgram), &window, menus);
    auto* board = new BoardControl(session, prompts, &window, menus);
    connectFileAndPictures(*menus, window, settings);
    connectMenu(*menus, window, session, prompts);
    connectSettings(*menus, settings);
    connectScreenOnTimes(*menus, window, session, prompts);
    connectScreens(*menus, board);
    // The rotation command is connected before showStored runs, so the stored turn reaches both
    // the marks and the preview.
    auto* rotation = new RotationChoice(session, prompts, menus);
    connectRotation(*menus, rotation, window);
    rotation->showStored();
    connectBoard(*menus, board);
    connectAnnouncements(*menus, window, session, prompts, clock);
    connectHelp(*menus, new HelpCommands(prompts, menus));
    // This runs after connectScreens, so any screenShown report it makes finds the screen marks
    // already connected.
    board->fncCheckScreenToLoadBoardOn();
    // This sets the initial mark; after that the aboutToShow connection refreshes it each time the
    // menu opens.
    board->showStartAtLogIn();
    // Installing the bar comes last, after every entry is wired and marked.
    window.setMenuBar(menus);
    return menus;
}
