#pragma once

#include "ItemReferences.h"
#include "MenuItem.h"
#include "MenuStyle.h"

#include <QDateTime>
#include <QHash>
#include <QList>

// The menu as one board shows it: its items, that board's own prices and the style, read once
// and asked for each reference as slides are drawn. An empty menu leaves every reference as
// typed.
class Menu
{
public:
    Menu() = default;
    // The menu of a database without items.
    static const Menu& none();
    // boardPrices: this board's own prices by MenuItem::key; they win over the item's price.
    Menu(const QList<MenuItem>& items, const QHash<QString, QString>& boardPrices,
         const MenuStyle& style);

    // The item of that name as shown at moment.
    std::optional<ReferencedItem> find(const QString& name, const QDateTime& moment) const;
    ExpandedText expand(const QString& text, const QDateTime& moment) const;
    // The first moment after after at which a planned price of one of the named items comes
    // into force; invalid for none.
    QDateTime nextPriceChange(const QStringList& names, const QDateTime& after) const;

    const MenuStyle& style() const { return m_style; }
    // The items' names in name order, for offering them as a text is typed.
    QStringList names() const;

private:
    QHash<QString, MenuItem> m_items;
    QHash<QString, QString> m_boardPrices;
    MenuStyle m_style;
    PriceFormat m_format;
};
