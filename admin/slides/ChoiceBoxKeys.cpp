#include "ChoiceBoxKeys.h"

#include "EntryRules.h"
#include "Prompts.h"

#include <QComboBox>
#include <QKeyEvent>

namespace
{
bool refuses(const QKeyEvent& key)
{
    if (key.key() == Qt::Key_Backspace || key.key() == Qt::Key_Delete)
        return true;
    // Control-key combinations such as Ctrl+V pass, whatever text the platform gives them;
    // Alt and Meta still deliver the character, so they are refused like plain typing.
    if (key.modifiers() & Qt::ControlModifier)
        return false;
    return EntryRules::isRefusedComboKey(key.text());
}
} // namespace

ChoiceBoxKeys::ChoiceBoxKeys(Prompts& prompts, QObject* parent)
    : QObject(parent), m_prompts(prompts)
{
}

void ChoiceBoxKeys::guard(QComboBox* box)
{
    box->installEventFilter(this);
}

bool ChoiceBoxKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !refuses(*static_cast<QKeyEvent*>(event)))
        return QObject::eventFilter(watched, event);
    m_prompts.message(QStringLiteral("You can't type here. You can only select from the list."),
                      QStringLiteral("Error - Can't Type Here"), Prompts::Icon::Information);
    return true;
}
