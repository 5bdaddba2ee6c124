/*
 * Reads and saves the board's screen rotation and reports the value to show through rotationShown
 * after every read and every choice. m_shown holds the last value that is known to be stored. A
 * read that fails shows 0, and a save that fails re-sends the earlier value.
 */
#include "RotationChoice.h"

#include "AdminSession.h"
#include "DbError.h"
#include "Logging.h"
#include "Prompts.h"
#include "ScreenRotation.h"

RotationChoice::RotationChoice(AdminSession& session, Prompts& prompts, QObject* parent)
    : QObject(parent), m_session(session), m_prompts(prompts)
{
}

void RotationChoice::showStored()
{
    try {
        m_shown = ScreenRotation().read(&m_session.database());
    } catch (const DbError& error) {
        qCWarning(lcDb).noquote() << "RotationChoice::showStored: the screen rotation cannot be "
                                     "read:"
                                  << error.describe();
        // A database that cannot be read still gives the menu a mark to show.
        m_shown = 0;
    }
    emit rotationShown(m_shown);
}

void RotationChoice::choose(int degrees)
{
    try {
        m_session.settings().write(ScreenRotation::column(), QString::number(degrees));
        // m_shown changes only after the write succeeds. On failure the signal below re-sends the
        // earlier value, which moves the mark back.
        m_shown = degrees;
    } catch (const DbError& error) {
        qCWarning(lcDb).noquote() << "RotationChoice::choose: the screen rotation" << degrees
                                  << "was not saved:" << error.describe();
        m_prompts.message(QStringLiteral("The screen rotation could not be saved in the Board "
                                         "database. The board keeps the rotation chosen before."),
                          QStringLiteral("Rotation Not Saved"), Prompts::Icon::Critical);
    }
    // The menu has already flipped the triggered entry's mark.
    emit rotationShown(m_shown);
}
