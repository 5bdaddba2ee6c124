#pragma once

#include "MenuItem.h"

#include <QList>
#include <QString>
#include <optional>

class PriceFormat;

// What an item must be before it is stored, with the messages a person reads. Every writer
// of items (the window, the spreadsheet import) checks through here.
namespace MenuItemRules
{
// The column names used in messages and in the spreadsheet's header row.
inline const QString nameField = QStringLiteral("Name");
inline const QString priceField = QStringLiteral("Price");
inline const QString caloriesField = QStringLiteral("Calories");
inline const QString allergensField = QStringLiteral("Allergens");
inline const QString soldOutField = QStringLiteral("Sold Out");
inline const QString nextPriceField = QStringLiteral("Planned Price");
inline const QString nextPriceFromField = QStringLiteral("Planned From");

struct Problem {
    QString field;
    QString message;
};

// The first field of an item, stored plainly, that breaks its rule: the name 1 to 60
// characters (blanks around it do not count) without "{", "}", ":" or a line break; prices
// plain decimals; calories digits; a planned price and its moment both or neither, the moment
// as "YYYY-MM-DD HH:MM". A price is typed plainly or in the format's form, so a message about
// one shows both.
std::optional<Problem> firstProblem(const MenuItem& item, const PriceFormat& format);
// The first name that two items share (compared as MenuItem::key does), or nothing.
std::optional<QString> firstDuplicateName(const QList<MenuItem>& items);
} // namespace MenuItemRules
