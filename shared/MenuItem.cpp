#include "MenuItem.h"

QString MenuItem::priceAt(const QDateTime& moment) const
{
    if (nextPriceFrom.isEmpty())
        return price;
    // The moment is a wall-clock time of the board's own zone, as the slides' times are.
    const QDateTime from = QDateTime::fromString(nextPriceFrom, momentFormat());
    if (!from.isValid() || moment < from)
        return price;
    return nextPrice;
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
