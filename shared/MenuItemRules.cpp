/*
 * Checks an item field by field in a fixed order (name, price, calories, then the planned price
 * and its moment) and reports only the first field that fails, with a message naming it;
 * firstDuplicateName finds clashes that no single item shows.
 */
#include "MenuItemRules.h"

#include "PriceFormat.h"

#include <QSet>
#include <algorithm>

namespace MenuItemRules
{
namespace
{
constexpr int maxNameLength = 60;

// The characters a name may not hold: braces and the colon mark references in slide texts, and
// a name is one line.
bool nameIsAllowed(const QString& name)
{
    // The length counts the trimmed name, but the forbidden characters are searched in the whole
    // name, blanks included.
    const qsizetype length = name.trimmed().size();
    return length >= 1 && length <= maxNameLength &&
           !std::any_of(name.begin(), name.end(), [](QChar c) {
               return c == u'{' || c == u'}' || c == u':' || c == u'\n' || c == u'\r';
           });
}

bool caloriesAreAllowed(const QString& calories)
{
    return std::all_of(calories.begin(), calories.end(),
                       [](QChar c) { return c >= u'0' && c <= u'9'; });
}

bool priceIsAllowed(const QString& price)
{
    // An empty price means no price and passes; any other must satisfy
    // PriceFormat::isPlainDecimal.
    return price.isEmpty() || PriceFormat::isPlainDecimal(price);
}

Problem priceProblem(const QString& field, const PriceFormat& format)
{
    // The example is 3.50 both plain and through the board's format, the two ways the message
    // offers for typing a price.
    return {field, QStringLiteral("%1 must be an amount such as 3.50 or %2, with at most three "
                                  "decimals.")
                       .arg(field, format.format(QStringLiteral("3.50")))};
}

std::optional<Problem> plannedPriceProblem(const MenuItem& item, const PriceFormat& format)
{
    // The planned price's form is checked before the pairing, so a malformed planned price is
    // reported even when its moment is missing.
    if (!priceIsAllowed(item.nextPrice))
        return priceProblem(nextPriceField, format);
    if (item.nextPrice.isEmpty() && !item.nextPriceFrom.isEmpty())
        return Problem{nextPriceField, QStringLiteral("%1 must be given with %2, or %2 left empty.")
                                           .arg(nextPriceField, nextPriceFromField)};
    if (item.nextPriceFrom.isEmpty() && !item.nextPrice.isEmpty())
        return Problem{nextPriceFromField,
                       QStringLiteral("%1 must be given with %2, as YYYY-MM-DD HH:MM.")
                           .arg(nextPriceFromField, nextPriceField)};
    // The moment is parsed with the same format nextPriceStart reads, so one accepted here is one
    // the board can use.
    if (!item.nextPriceFrom.isEmpty() &&
        !QDateTime::fromString(item.nextPriceFrom, MenuItem::momentFormat()).isValid())
        return Problem{nextPriceFromField,
                       QStringLiteral("%1 must be a moment as YYYY-MM-DD HH:MM, such as "
                                      "2026-03-02 06:00.")
                           .arg(nextPriceFromField)};
    return std::nullopt;
}
} // namespace

std::optional<Problem> firstProblem(const MenuItem& item, const PriceFormat& format)
{
    if (!nameIsAllowed(item.name))
        return Problem{nameField, QStringLiteral("%1 must be 1 to %2 characters, without \"{\", "
                                                 "\"}\", \":\" or a line break.")
                                      .arg(nameField)
                                      .arg(maxNameLength)};
    if (!priceIsAllowed(item.price))
        return priceProblem(priceField, format);
    if (!caloriesAreAllowed(item.calories))
        return Problem{
            caloriesField,
            QStringLiteral("%1 must be a whole number, such as 120.").arg(caloriesField)};
    return plannedPriceProblem(item, format);
}

std::optional<QString> firstDuplicateName(const QList<MenuItem>& items)
{
    // Names are compared by key, so " Latte" and "latte" clash; the later of the two is returned,
    // as typed.
    QSet<QString> seen;
    for (const MenuItem& item : items) {
        const QString key = MenuItem::key(item.name);
        if (seen.contains(key))
            return item.name;
        seen.insert(key);
    }
    return std::nullopt;
}
} // namespace MenuItemRules
