#pragma once

#include <QLocale>
#include <QString>
#include <optional>

// How prices are shown: settings PriceLocale, PriceDecimals and PriceSymbol.
struct PriceStyle {
    // A locale name such as en_US or de_DE; empty: the system's.
    QString localeName;
    // 0 to 3; empty: the currency's usual number of decimals.
    std::optional<int> decimals;
    bool symbol = true;
};

// Money as the shop's locale writes it, made from the amount's decimal digits: no binary
// floating point anywhere, so 11000 never reads as 11 and 2.675 rounds to 2.68.
class PriceFormat
{
public:
    explicit PriceFormat(const PriceStyle& style = {});

    // A plain decimal ("1234.5") as shown: "$1,234.50", "1.234,50 €", "$ 11.000". More decimals
    // than shown round half away from zero. Empty for empty; a text that is not a plain
    // decimal comes back as it stands.
    QString format(const QString& plain) const;
    // A price as a person types it or a spreadsheet writes it: plainly ("3.50") or in the
    // locale's form ("3,50", "1.234,50 €", "$3.50"), with or without the currency symbol.
    // Gives the plain decimal ("3.50" stays "3.50", "3,5" gives "3.5"), or nothing when the
    // text is not a price. Empty gives empty.
    std::optional<QString> toPlain(const QString& typed) const;

    // A plain decimal as a person of the locale types it, without grouping or symbol ("2,675"
    // for "2.675" in de_DE): toPlain gives back the same digits, where the plain form could
    // read as thousands.
    QString typedForm(const QString& plain) const;

    // Digits, then at most one point with one to three digits after it: what MenuItems stores.
    static bool isPlainDecimal(const QString& text);

    const QLocale& locale() const { return m_locale; }
    // The decimals shown: the setting's, or the currency's usual number.
    int decimals() const { return m_decimals; }

private:
    int usualDecimals() const;
    bool readsAsDotGroups(const QString& text) const;
    std::optional<QString> fromLocaleForm(QString text) const;

    QLocale m_locale;
    int m_decimals;
    bool m_symbol;
    // The locale's currency layout around the number: "$" and "" for en_US, "" and " €" for de_DE.
    QString m_before;
    QString m_after;
};
