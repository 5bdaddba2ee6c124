#include "BoardControl.h"

#include "BoardsWindow.h"
#include "Clock.h"
#include "DbError.h"
#include "Logging.h"
#include "ProcessKiller.h"
#include "Prompts.h"
#include "SlideManagerWindow.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>

namespace
{
const QString screenColumn = QStringLiteral("StartScreenPosition");
const QString defaultScreen = QStringLiteral("default");
const QString leftScreen = QStringLiteral("left");
const QString rightScreen = QStringLiteral("right");
} // namespace

BoardControl::BoardControl(SlideManagerWindow& window, Prompts& prompts)
    : m_window(window), m_prompts(prompts),
      m_autostart(BoardAutostart::forThisUser(installFile(boardFileName), prompts))
{
}

void BoardControl::connectMenus()
{
    makeScreenEntriesCheckable();
    const auto wire = [this](QAction* action, void (BoardControl::*command)()) {
        connect(action, &QAction::triggered, this, command);
        action->setEnabled(true);
    };
    wire(m_window.mnuStartBoard, &BoardControl::mnuStartBoard_Click);
    wire(m_window.mnuStopBoard, &BoardControl::mnuStopBoard_Click);
    connect(m_window.mnuStartBoardAtLogIn, &QAction::triggered, this,
            &BoardControl::mnuStartBoardAtLogIn_Click);
    m_window.mnuStartBoardAtLogIn->setEnabled(true);
    // The files may be changed outside this program; the mark shows what is there.
    connect(m_window.mnuStartStopBoard, &QMenu::aboutToShow, this, &BoardControl::showStartAtLogIn);
    showStartAtLogIn();
    wire(m_window.mnuDefaultScreen, &BoardControl::mnuDefaultScreen_Click);
    wire(m_window.mnuLeftScreen, &BoardControl::mnuLeftScreen_Click);
    wire(m_window.mnuRightScreen, &BoardControl::mnuRightScreen_Click);
    wire(m_window.mnuDisableScreenShutDown, &BoardControl::mnuDisableScreenShutDown_Click);
    // Only boards on a server say that they are alive.
    if (m_window.server())
        wire(m_window.mnuBoards, &BoardControl::mnuBoards_Click);
}

void BoardControl::mnuBoards_Click()
{
    auto* boards = new BoardsWindow(*m_window.server(), Clock::wall(), &m_window);
    boards->setAttribute(Qt::WA_DeleteOnClose);
    boards->show();
}

void BoardControl::fncCheckScreenToLoadBoardOn()
{
    makeScreenEntriesCheckable();
    showScreen(readScreen());
}

void BoardControl::mnuStartBoard_Click()
{
    const QString board = installFile(boardFileName);
    if (!QFileInfo(board).isFile()) {
        m_prompts.message(
            QStringLiteral("The Board application file %1 is not located in the same folder as "
                           "this application is. The board app can not be started with this "
                           "menu option.")
                .arg(QFileInfo(board).fileName()),
            QStringLiteral("File Not Found"), Prompts::Icon::Information);
        return;
    }
    // A second board ends itself; any other failure to start is only logged.
    if (!m_prompts.startDetached(board, {}))
        qCWarning(lcAdmin).noquote()
            << "BoardControl::mnuStartBoard_Click:" << board << "could not be started";
}

void BoardControl::mnuStopBoard_Click()
{
    // Stopped first: a board the unit runs would otherwise be brought back.
    m_autostart.stopUnit();
    ProcessKiller::terminateMatching(QLatin1String(boardFileName));
}

void BoardControl::mnuStartBoardAtLogIn_Click(bool on)
{
    const bool done = on ? m_autostart.switchOn() : m_autostart.switchOff();
    showStartAtLogIn();
    if (done)
        return;
    m_prompts.message(
        QStringLiteral("Starting the board at log-in could not be switched %1: %2")
            .arg(on ? QStringLiteral("on") : QStringLiteral("off"), m_autostart.failure()),
        QStringLiteral("Start Board at Log-In"), Prompts::Icon::Critical);
}

void BoardControl::showStartAtLogIn()
{
    m_window.mnuStartBoardAtLogIn->setChecked(m_autostart.isOn());
}

void BoardControl::mnuDefaultScreen_Click()
{
    chooseScreen(defaultScreen);
}

void BoardControl::mnuLeftScreen_Click()
{
    chooseScreen(leftScreen);
}

void BoardControl::mnuRightScreen_Click()
{
    chooseScreen(rightScreen);
}

// Neither script is waited for nor checked: a missing one simply does nothing.
void BoardControl::mnuDisableScreenShutDown_Click()
{
    const QString shell = QStringLiteral("sh");
    for (const char* script : {powerScriptName, screenSaverScriptName})
        if (!m_prompts.startDetached(shell, {installFile(script)}))
            qCWarning(lcAdmin).noquote() << "BoardControl::mnuDisableScreenShutDown_Click: sh"
                                         << installFile(script) << "could not be started";
    m_prompts.message(QStringLiteral("The Screen Saver, Monitor shut off, hibernation, and sleep "
                                     "mode have be disabled."),
                      QStringLiteral("Read Me"), Prompts::Icon::Information);
}

// Check marks only stick on checkable entries; the window creates them plain.
void BoardControl::makeScreenEntriesCheckable()
{
    for (QAction* entry :
         {m_window.mnuDefaultScreen, m_window.mnuLeftScreen, m_window.mnuRightScreen})
        entry->setCheckable(true);
}

void BoardControl::chooseScreen(const QString& position)
{
    if (storeScreen(position)) {
        showScreen(position);
        return;
    }
    // Triggering a checkable entry has already flipped its mark; put the old marks back.
    showScreen(m_shownScreen);
    m_prompts.message(QStringLiteral("The screen choice could not be saved in the Board "
                                     "database. The board keeps opening on the screen chosen "
                                     "before."),
                      QStringLiteral("Screen Not Saved"), Prompts::Icon::Critical);
}

bool BoardControl::storeScreen(const QString& position)
{
    try {
        m_window.writeSetting(screenColumn, position);
        return true;
    } catch (const DbError& error) {
        qCWarning(lcDb).noquote() << "BoardControl::storeScreen: the screen choice" << position
                                  << "was not saved:" << error.describe();
        return false;
    }
}

// Empty when there is no connection or the settings row cannot be read: no entry matches it.
QString BoardControl::readScreen()
{
    try {
        return m_window.readSetting(screenColumn);
    } catch (const DbError& error) {
        qCWarning(lcDb).noquote() << "BoardControl::readScreen: the screen choice cannot be read:"
                                  << error.describe();
        return QString();
    }
}

void BoardControl::showScreen(const QString& position)
{
    m_shownScreen = position;
    m_window.mnuDefaultScreen->setChecked(position == defaultScreen);
    m_window.mnuLeftScreen->setChecked(position == leftScreen);
    m_window.mnuRightScreen->setChecked(position == rightScreen);
}

QString BoardControl::installFile(const char* name) const
{
    return m_window.installFolder().path() + QLatin1Char('/') + QLatin1String(name);
}
