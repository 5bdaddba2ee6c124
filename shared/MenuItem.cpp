/*
 * Works out an item's price at a moment from its planned price and start, and the key by which
 * names are matched.
 */
#include "MenuItem.h"

QString MenuItem::priceAt(const QDateTime& moment) const
{
    const QDateTime from = nextPriceStart();
    // A start that fails to parse counts as no planned price; at exactly the start the planned
    // price already holds.
    if (!from.isValid() || moment < from)
        return price;
    return nextPrice;
}

QDateTime MenuItem::nextPriceStart() const
{
    // A wall-clock time of the board's own zone, as the slides' times are.
    return nextPriceFrom.isEmpty() ? QDateTime()
                                   : QDateTime::fromString(nextPriceFrom, momentFormat());
}

QString MenuItem::key(const QString& name)
{
    return name.trimmed().toCaseFolded();
}

bool MenuItem::operator==(const MenuItem& other) const
{
    return name == other.name && price == other.price && calories == other.calories &&
           allergens == other.allergens && soldOut == other.soldOut &&
           nextPrice == other.nextPrice && nextPriceFrom == other.nextPriceFrom;
}
