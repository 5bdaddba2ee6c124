#pragma once

#include <QDateTime>
#include <QString>

// One item of the menu as table MenuItems keeps it. Prices are plain decimal text ("3.50",
// "11000", "0.995"), never binary floating point, so an amount reads back exactly as typed.
struct MenuItem {
    QString name;
    // Empty: no price.
    QString price;
    // Digits, or empty.
    QString calories;
    QString allergens;
    bool soldOut = false;
    // A price planned ahead: in force from nextPriceFrom ("YYYY-MM-DD HH:MM") on.
    QString nextPrice;
    QString nextPriceFrom;

    // The price in force at moment: nextPrice once nextPriceFrom has come, else price. Nothing
    // rewrites the row at that moment.
    QString priceAt(const QDateTime& moment) const;
    // When nextPrice comes into force; invalid for no planned price.
    QDateTime nextPriceStart() const;

    // Names match without regard to letter case and surrounding blanks: this is the name as
    // compared.
    static QString key(const QString& name);
    // The format of nextPriceFrom.
    static QString momentFormat() { return QStringLiteral("yyyy-MM-dd HH:mm"); }

    bool operator==(const MenuItem& other) const;
    bool operator!=(const MenuItem& other) const { return !(*this == other); }
};
