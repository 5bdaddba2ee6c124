/*
 * Checks the item names that slide texts refer to against the menu's names, both reduced by
 * MenuItem::key, and asks through Prompts before a save when some are missing. setItemNames has to
 * come first: until then the known set is empty and every reference counts as unknown.
 */
#include "ItemReferenceCheck.h"

#include "ItemReferences.h"
#include "MenuItem.h"
#include "Prompts.h"

void ItemReferenceCheck::setItemNames(const QStringList& names)
{
    // Replaces the names of any earlier call rather than adding to them.
    m_known.clear();
    for (const QString& name : names)
        m_known.insert(MenuItem::key(name));
}

QStringList ItemReferenceCheck::unknownNames(const QStringList& texts) const
{
    QStringList unknown;
    QSet<QString> named;
    for (const QString& text : texts) {
        for (const QString& name : ItemReferences::namesIn(text)) {
            const QString key = MenuItem::key(name);
            // Two spellings that give the same key are reported once, in the spelling met first.
            if (!m_known.contains(key) && !named.contains(key)) {
                named.insert(key);
                unknown << name;
            }
        }
    }
    return unknown;
}

bool ItemReferenceCheck::maySave(const QStringList& texts) const
{
    const QStringList unknown = unknownNames(texts);
    if (unknown.isEmpty())
        return true;
    // One unknown name takes "an item", "it" and "an item of that name is"; two or more take the
    // plural forms.
    const QString text =
        QStringLiteral("This slide refers to %1 not on the menu: %2.\n\nThe board shows %3 "
                       "as typed until %4 added in the Menu Items window.")
            .arg(unknown.size() == 1 ? QStringLiteral("an item") : QStringLiteral("items"),
                 unknown.join(QStringLiteral(", ")),
                 unknown.size() == 1 ? QStringLiteral("it") : QStringLiteral("them"),
                 unknown.size() == 1 ? QStringLiteral("an item of that name is")
                                     : QStringLiteral("items of those names are"));
    // Only the "Save Anyway" button, answered as Ok, allows the save; Cancel or closing the
    // message refuses it.
    return m_prompts.message(text, QStringLiteral("Unknown Items"), Prompts::Icon::Exclamation,
                             Prompts::Buttons::OkCancel,
                             {QStringLiteral("Save Anyway"), QStringLiteral("Cancel")}) ==
           Prompts::Answer::Ok;
}
