#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// What a reference to an item shows, already formatted.
struct ReferencedItem {
    // The price in force, formatted; empty when the item has none.
    QString price;
    // Digits, or empty.
    QString calories;
    QString allergens;
    bool soldOut = false;
};

// A text with its references replaced.
struct ExpandedText {
    QString text;
    // The text refers to an item that is sold out; its price reads "Sold Out".
    bool soldOut = false;
    // The references left as typed, as they stand in the text ("{Latte}", "{Tea:size}", "{"):
    // items that do not exist and malformed references.
    QStringList unresolved;
};

// References to menu items in the texts a slide shows: "{Item Name}" is the item's price,
// "{Item Name:kcal}" its calories ("120 kcal"), "{Item Name:allergens}" its allergens. "{{" and
// "}}" are a literal brace. A reference to no item, or one that is malformed, stays exactly as
// typed, so texts written before items existed look as they did.
namespace ItemReferences
{
// Gives the item of that name (as typed between the braces, blanks around it removed), or
// nothing when there is none.
using Lookup = std::function<std::optional<ReferencedItem>(const QString& name)>;

ExpandedText expand(const QString& text, const Lookup& lookup);
// The names of the well-formed references in a text, blanks around them removed, each once in
// the letter case of its first use.
QStringList namesIn(const QString& text);
} // namespace ItemReferences
