/*
 * Keeps a snapshot of the editor's field values and compares what the editor holds now against it.
 * remember() takes the snapshot after a slide is shown or saved. mayLeave asks whether to save,
 * discard or stay only when the values differ, and carries out the answer through the Editor
 * callbacks.
 */
#include "UnsavedChangesGuard.h"

#include "Prompts.h"

#include <QScopedValueRollback>

UnsavedChangesGuard::UnsavedChangesGuard(Prompts& prompts, Editor editor)
    : m_prompts(prompts), m_editor(std::move(editor))
{
}

void UnsavedChangesGuard::remember()
{
    m_shown = m_editor.values();
}

bool UnsavedChangesGuard::hasChanges() const
{
    return m_editor.values() != m_shown;
}

bool UnsavedChangesGuard::mayLeave(Unsaved what)
{
    // A request that comes while the question is open or its answer is running, for instance from
    // a message that save() shows, is refused at once instead of being asked twice.
    if (m_asking)
        return false;
    if (!hasChanges())
        return true;
    const QString question =
        what == Unsaved::NewSlide
            ? QStringLiteral("The new slide has not been saved. Save it before you go on?")
            : QStringLiteral("This slide has changes that are not saved. Save them before you go "
                             "on?");
    // Saving and discarding may show messages of their own: still part of this answer.
    const QScopedValueRollback<bool> asking(m_asking, true);
    // Yes leaves only if the write succeeded, No shows the stored slide again and leaves, and
    // Cancel or any other answer stays.
    switch (m_prompts.message(question, QStringLiteral("Unsaved Changes"), Prompts::Icon::Question,
                              Prompts::Buttons::SaveDiscardCancel)) {
    case Prompts::Answer::Yes:
        return m_editor.save();
    case Prompts::Answer::No:
        m_editor.discard();
        return true;
    default:
        return false;
    }
}
