#include "BoardControl.h"

#include "DbError.h"
#include "ProcessKiller.h"
#include "Prompts.h"
#include "SlideManagerWindow.h"

#include <QAction>
#include <QFileInfo>

namespace
{
const QString screenColumn = QStringLiteral("StartScreenPosition");
const QString defaultScreen = QStringLiteral("default");
const QString leftScreen = QStringLiteral("left");
const QString rightScreen = QStringLiteral("right");
} // namespace

BoardControl::BoardControl(SlideManagerWindow& window, Prompts& prompts)
    : m_window(window), m_prompts(prompts)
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
    wire(m_window.mnuDefaultScreen, &BoardControl::mnuDefaultScreen_Click);
    wire(m_window.mnuLeftScreen, &BoardControl::mnuLeftScreen_Click);
    wire(m_window.mnuRightScreen, &BoardControl::mnuRightScreen_Click);
    wire(m_window.mnuDisableScreenShutDown, &BoardControl::mnuDisableScreenShutDown_Click);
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
    // A second board ends itself, and any other failure to start is not reported.
    m_prompts.startDetached(board, {});
}

void BoardControl::mnuStopBoard_Click()
{
    ProcessKiller::terminateMatching(QLatin1String(boardFileName));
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
    m_prompts.startDetached(shell, {installFile(powerScriptName)});
    m_prompts.startDetached(shell, {installFile(screenSaverScriptName)});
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
    } catch (const DbError&) {
        return false;
    }
}

// Empty when there is no connection or the settings row cannot be read: no entry matches it.
QString BoardControl::readScreen()
{
    try {
        return m_window.readSetting(screenColumn);
    } catch (const DbError&) {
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
