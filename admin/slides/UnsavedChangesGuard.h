#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <functional>

class Prompts;

// What the editor showed when a slide was shown or saved, whether it has changed since, and the
// question asked before such changes are left: save, discard or stay. It reaches the editor
// only through the functions it is given, so it holds no widget.
class UnsavedChangesGuard
{
public:
    using Values = QList<QPair<QString, QVariant>>;
    struct Editor {
        // What the editor holds now, field by field.
        std::function<Values()> values;
        // Writes the slide with all the rules of "Update"; true when it was written.
        std::function<bool()> save;
        // Shows the stored slide again.
        std::function<void()> discard;
    };
    // What is unsaved decides how the question reads.
    enum class Unsaved { ShownSlide, NewSlide };

    UnsavedChangesGuard(Prompts& prompts, Editor editor);

    // What the editor holds now counts as shown: nothing is unsaved.
    void remember();
    bool hasChanges() const;
    // True when the editor may move on: nothing changed, or the changes were saved or
    // discarded. Only one question is open at a time: a request to leave that comes while it
    // is open is refused without asking again.
    bool mayLeave(Unsaved what);
    // The question is open, or the answer is being carried out.
    bool isAsking() const { return m_asking; }

private:
    Prompts& m_prompts;
    Editor m_editor;
    Values m_shown;
    bool m_asking = false;
};
