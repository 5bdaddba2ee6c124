/*
 * Holds one board's menu as a hash keyed by MenuItem::key, so lookups ignore case and surrounding
 * blanks; find() turns an item into formatted text for ItemReferences::expand, and
 * nextPriceChange() tells when a planned price will alter those texts.
 */
#include "Menu.h"

#include <algorithm>

Menu::Menu(const QList<MenuItem>& items, const QHash<QString, QString>& boardPrices,
           const MenuStyle& style)
    : m_boardPrices(boardPrices), m_style(style), m_format(style.price)
{
    // Items whose names share a key collapse into one: the later in the list replaces the earlier.
    for (const MenuItem& item : items)
        m_items.insert(MenuItem::key(item.name), item);
}

const Menu& Menu::none()
{
    static const Menu empty;
    return empty;
}

std::optional<ReferencedItem> Menu::find(const QString& name, const QDateTime& moment) const
{
    const QString key = MenuItem::key(name);
    const auto item = m_items.constFind(key);
    if (item == m_items.constEnd())
        return std::nullopt;
    // A board's own price stands for that board, planned prices included.
    const auto own = m_boardPrices.constFind(key);
    const QString price = own != m_boardPrices.constEnd() ? *own : item->priceAt(moment);
    // Every field is passed on as stored; only the price goes through the style's format.
    return ReferencedItem{m_format.format(price), item->calories, item->allergens, item->soldOut};
}

ExpandedText Menu::expand(const QString& text, const QDateTime& moment) const
{
    return ItemReferences::expand(
        text, [this, &moment](const QString& name) { return find(name, moment); });
}

QDateTime Menu::nextPriceChange(const QStringList& names, const QDateTime& after) const
{
    QDateTime soonest;
    for (const QString& name : names) {
        const QString key = MenuItem::key(name);
        const auto item = m_items.constFind(key);
        // A board's own price stands for that board, planned prices included.
        if (item == m_items.constEnd() || m_boardPrices.contains(key))
            continue;
        const QDateTime from = item->nextPriceStart();
        // Only starts strictly after after count, and the earliest wins: starts at 09:00 and
        // 07:00, asked after 06:00, give 07:00.
        if (from.isValid() && from > after && (!soonest.isValid() || from < soonest))
            soonest = from;
    }
    return soonest;
}

QStringList Menu::names() const
{
    QStringList names;
    names.reserve(m_items.size());
    for (const MenuItem& item : m_items)
        names << item.name;
    // Sorted without regard to case, so "espresso" comes before "Latte".
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    return names;
}
