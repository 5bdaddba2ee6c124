/*
 * Wires the slide manager's existing menu entries to their commands through a SettingsCommands and
 * a BoardControl, plus the user-names entry, which opens a UsersWindow. connectMenus must be
 * called after construction.
 */
#include "AdminMenuCommands.h"

#include "BoardControl.h"
#include "SettingsCommands.h"
#include "SlideManagerWindow.h"
#include "UsersWindow.h"

#include <QAction>

AdminMenuCommands::AdminMenuCommands(SlideManagerWindow& window, Prompts& prompts,
                                     std::function<void(int)> endProgram)
    : QObject(&window), m_window(window), m_prompts(prompts), m_endProgram(std::move(endProgram)),
      m_settings(new SettingsCommands(window, prompts)), m_board(new BoardControl(window, prompts))
{
    // Reparented to this object, so the BoardControl is deleted with it.
    m_board->setParent(this);
}

void AdminMenuCommands::connectMenus()
{
    m_settings->connectMenus();
    m_board->connectMenus();
    m_board->fncCheckScreenToLoadBoardOn();
    m_window.mnuManageUserNames->setEnabled(true);
    connect(m_window.mnuManageUserNames, &QAction::triggered, this,
            &AdminMenuCommands::mnuManageUserNames_Click);
}

void AdminMenuCommands::mnuManageUserNames_Click()
{
    // A modal window on the stack, shown only when its load() succeeds and destroyed when this
    // method returns.
    UsersWindow users(m_window.installFolder(), m_prompts, m_endProgram, &m_window);
    if (users.load())
        users.exec();
}
