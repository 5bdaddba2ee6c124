/*
 * Replaces item references in slide text with values from a lookup: {Name} gives the price,
 * {Name:kcal} the calories and {Name:allergens} the allergens. One scan splits the text into
 * literal pieces, well-formed references and malformed pieces drawn as typed. expand assembles the
 * shown text, notes anything unresolved and whether an item is sold out. namesIn collects each
 * referenced name once.
 */
#include "ItemReferences.h"

#include "MenuItem.h"

#include <QSet>

namespace
{

enum class Field { Price, Calories, Allergens };

struct Reference {
    // As it stands in the text, braces included.
    QStringView typed;
    QString name;
    Field field = Field::Price;
};

bool isLineBreak(QChar c)
{
    return c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar::LineSeparator ||
           c == QChar::ParagraphSeparator;
}

bool holdsOpeningOrLineBreak(QStringView inside)
{
    for (const QChar c : inside) {
        if (c == QLatin1Char('{') || isLineBreak(c))
            return true;
    }
    return false;
}

std::optional<Field> fieldNamed(QStringView suffix)
{
    const QStringView word = suffix.trimmed();
    if (word.compare(QLatin1String("kcal"), Qt::CaseInsensitive) == 0)
        return Field::Calories;
    if (word.compare(QLatin1String("allergens"), Qt::CaseInsensitive) == 0)
        return Field::Allergens;
    return std::nullopt;
}

// What stands between a reference's braces, or nothing when that is no well-formed reference.
std::optional<Reference> referenceIn(QStringView typed)
{
    // typed includes both braces, and inside drops them. Because scan closes at the first '}',
    // "{a{b}" yields inside "a{b", which is rejected.
    const QStringView inside = typed.mid(1, typed.size() - 2);
    if (holdsOpeningOrLineBreak(inside))
        return std::nullopt;
    Reference reference{typed, {}, Field::Price};
    QStringView name = inside;
    // Only the text after the last colon can be a field, so "{Soup: Tomato:kcal}" is Soup:
    // Tomato's calories. "{Soup: Tomato}" is malformed because " Tomato" names no field.
    const qsizetype colon = inside.lastIndexOf(QLatin1Char(':'));
    if (colon >= 0) {
        const std::optional<Field> field = fieldNamed(inside.mid(colon + 1));
        if (!field)
            return std::nullopt;
        reference.field = *field;
        name = inside.left(colon);
    }
    reference.name = name.trimmed().toString();
    if (reference.name.isEmpty())
        return std::nullopt;
    return reference;
}

bool isBrace(QChar c)
{
    return c == QLatin1Char('{') || c == QLatin1Char('}');
}

// Walks the text once. literal(view) gets text that stands as it is (escaped braces already
// halved), reference(r) each well-formed reference, malformed(view) what is drawn as typed
// because it is no reference.
template <typename Literal, typename OnReference, typename Malformed>
void scan(QStringView text, Literal literal, OnReference reference, Malformed malformed)
{
    const qsizetype size = text.size();
    qsizetype plainFrom = 0;
    qsizetype at = 0;
    while (at < size) {
        const QChar c = text.at(at);
        if (!isBrace(c)) {
            ++at;
            continue;
        }
        literal(text.mid(plainFrom, at - plainFrom));
        // A doubled brace stands for one literal brace, "{{" for "{" and "}}" for "}".
        const bool doubled = at + 1 < size && text.at(at + 1) == c;
        if (doubled) {
            literal(text.mid(at, 1));
            at += 2;
        } else if (c == QLatin1Char('}')) {
            // A single closing brace with no opening one is drawn as typed.
            malformed(text.mid(at, 1));
            ++at;
        } else {
            const qsizetype close = text.indexOf(QLatin1Char('}'), at + 1);
            // An opening brace that is never closed makes the rest of the text malformed, and the
            // scan ends there.
            if (close < 0) {
                malformed(text.mid(at));
                return;
            }
            const QStringView typed = text.mid(at, close + 1 - at);
            if (const std::optional<Reference> found = referenceIn(typed))
                reference(*found);
            else
                malformed(typed);
            at = close + 1;
        }
        plainFrom = at;
    }
    // Whatever follows the last brace, which may be empty.
    literal(text.mid(plainFrom));
}

QString shown(const ReferencedItem& item, Field field)
{
    switch (field) {
    case Field::Price:
        // A sold-out item shows "Sold Out" in place of its price. Calories get " kcal" added only
        // when there are some, e.g. "250" becomes "250 kcal".
        return item.soldOut ? QStringLiteral("Sold Out") : item.price;
    case Field::Calories:
        return item.calories.isEmpty() ? QString() : item.calories + QStringLiteral(" kcal");
    case Field::Allergens:
        return item.allergens;
    }
    return QString();
}

bool holdsBrace(const QString& text)
{
    for (const QChar c : text) {
        if (isBrace(c))
            return true;
    }
    return false;
}

} // namespace

namespace ItemReferences
{

ExpandedText expand(const QString& text, const Lookup& lookup)
{
    // Every line of every slide comes through here, nearly all of them without a reference.
    if (!holdsBrace(text))
        return ExpandedText{text, false, {}};

    ExpandedText expanded;
    expanded.text.reserve(text.size());
    const auto asTyped = [&expanded](QStringView typed) {
        expanded.text.append(typed);
        expanded.unresolved.append(typed.toString());
    };
    scan(
        text, [&expanded](QStringView plain) { expanded.text.append(plain); },
        [&](const Reference& reference) {
            const std::optional<ReferencedItem> item = lookup(reference.name);
            // An unknown name is drawn as typed and listed as unresolved, just like a malformed
            // piece.
            if (!item) {
                asTyped(reference.typed);
                return;
            }
            expanded.text.append(shown(*item, reference.field));
            // Any resolved item that is sold out marks the whole text, whatever field was asked
            // for.
            expanded.soldOut = expanded.soldOut || item->soldOut;
        },
        asTyped);
    return expanded;
}

QStringList namesIn(const QString& text)
{
    QStringList names;
    QSet<QString> seen;
    scan(
        text, [](QStringView) {},
        [&](const Reference& reference) {
            // Names with the same MenuItem::key count once, and the first spelling is the one
            // kept.
            const QString key = MenuItem::key(reference.name);
            if (seen.contains(key))
                return;
            seen.insert(key);
            names.append(reference.name);
        },
        [](QStringView) {});
    return names;
}

} // namespace ItemReferences
