#pragma once

#include <QSet>
#include <QStringList>

class Prompts;

// Before a slide is saved: the items its texts refer to that the menu does not have. The board
// shows such a reference as typed, which is seldom meant, so the person is asked; the slide may
// still be saved, for an item that is to be added later.
class ItemReferenceCheck
{
public:
    explicit ItemReferenceCheck(Prompts& prompts) : m_prompts(prompts) {}

    // The names of the items that exist.
    void setItemNames(const QStringList& names);
    // The names the texts refer to that no item has, each once, in the order of first use.
    QStringList unknownNames(const QStringList& texts) const;
    // True when every reference names an item, or when the person, told which do not, chose
    // "Save Anyway".
    bool maySave(const QStringList& texts) const;

private:
    Prompts& m_prompts;
    // By MenuItem::key.
    QSet<QString> m_known;
};
