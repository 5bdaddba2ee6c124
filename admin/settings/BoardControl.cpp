/*
 * Carries out the admin window's board menu: it opens the boards window, starts and stops the
 * board program, switches start at log-in on and off, stores the screen the board opens on, and
 * runs the scripts that turn off screen power saving. Results go back to the menu through the
 * startAtLogInShown and screenShown signals. m_shownScreen remembers the last choice shown, so a
 * failed save can put the old mark back. Program and script files are looked up in the install
 * folder's program folder.
 */
#include "BoardControl.h"

#include "AdminSession.h"
#include "BoardsWindow.h"
#include "Clock.h"
#include "DbError.h"
#include "Logging.h"
#include "ProcessKiller.h"
#include "Prompts.h"

#include <QFileInfo>

namespace
{
// The settings column that holds the board's screen choice.
const QString screenColumn = QStringLiteral("StartScreenPosition");
} // namespace

BoardControl::BoardControl(AdminSession& session, Prompts& prompts, QWidget* window,
                           QObject* parent)
    : QObject(parent), m_session(session), m_prompts(prompts), m_window(window),
      m_autostart(BoardAutostart::forThisUser(programFile(boardFileName), prompts))
{
}

void BoardControl::mnuBoards_Click()
{
    auto* boards = new BoardsWindow(m_session.database(), Clock::wall(), m_window);
    // The window deletes itself when closed; it is parented to m_window and not kept here.
    boards->setAttribute(Qt::WA_DeleteOnClose);
    boards->show();
}

void BoardControl::fncCheckScreenToLoadBoardOn()
{
    // Emits the stored choice; a read failure emits an empty string, which matches no entry.
    showScreen(readScreen());
}

void BoardControl::mnuStartBoard_Click()
{
    const QString board = programFile(boardFileName);
    // isFile is false both for a missing path and for a folder.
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
    // The mark is sent from isOn after either switch, so the menu shows what is on disk even after
    // a partial failure.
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
    emit startAtLogInShown(m_autostart.isOn());
}

void BoardControl::mnuDefaultScreen_Click()
{
    chooseScreen(QLatin1String(defaultScreen));
}

void BoardControl::mnuLeftScreen_Click()
{
    chooseScreen(QLatin1String(leftScreen));
}

void BoardControl::mnuRightScreen_Click()
{
    chooseScreen(QLatin1String(rightScreen));
}

// Neither script is waited for nor checked: a missing one simply does nothing.
void BoardControl::mnuDisableScreenShutDown_Click()
{
    const QString shell = QStringLiteral("sh");
    // Each script is run through sh; the message below is shown whether or not they started.
    for (const char* script : {powerScriptName, screenSaverScriptName})
        if (!m_prompts.startDetached(shell, {programFile(script)}))
            qCWarning(lcAdmin).noquote() << "BoardControl::mnuDisableScreenShutDown_Click: sh"
                                         << programFile(script) << "could not be started";
    m_prompts.message(QStringLiteral("The Screen Saver, Monitor shut off, hibernation, and sleep "
                                     "mode have be disabled."),
                      QStringLiteral("Read Me"), Prompts::Icon::Information);
}

void BoardControl::chooseScreen(const QString& position)
{
    if (storeScreen(position)) {
        // The new position is shown only once it is stored.
        showScreen(position);
        return;
    }
    // The menu has already flipped the triggered entry's mark: show the old choice again.
    showScreen(m_shownScreen);
    m_prompts.message(QStringLiteral("The screen choice could not be saved in the Board "
                                     "database. The board keeps opening on the screen chosen "
                                     "before."),
                      QStringLiteral("Screen Not Saved"), Prompts::Icon::Critical);
}

bool BoardControl::storeScreen(const QString& position)
{
    try {
        // write signals failure with a DbError, turned here into false.
        m_session.settings().write(screenColumn, position);
        return true;
    } catch (const DbError& error) {
        qCWarning(lcDb).noquote() << "BoardControl::storeScreen: the screen choice" << position
                                  << "was not saved:" << error.describe();
        return false;
    }
}

// Empty when the settings row cannot be read: no entry matches it.
QString BoardControl::readScreen()
{
    try {
        return m_session.settings().read(screenColumn);
    } catch (const DbError& error) {
        qCWarning(lcDb).noquote() << "BoardControl::readScreen: the screen choice cannot be read:"
                                  << error.describe();
        return QString();
    }
}

void BoardControl::showScreen(const QString& position)
{
    m_shownScreen = position;
    emit screenShown(position);
}

QString BoardControl::programFile(const char* name) const
{
    // The name is joined to the install folder's program folder, so the board and the scripts are
    // looked for beside this program.
    return m_session.installFolder().programFolder() + QLatin1Char('/') + QLatin1String(name);
}
