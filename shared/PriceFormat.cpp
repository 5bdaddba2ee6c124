#include "PriceFormat.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>

namespace
{
// The integer part is carried in a qulonglong; one digit is kept free for a rounding carry.
constexpr int maxIntegerDigits = 18;

QLocale localeNamed(const QString& name)
{
    return name.isEmpty() ? QLocale() : QLocale(name);
}

QString withoutLeadingZeros(const QString& digits)
{
    qsizetype zeros = 0;
    while (zeros < digits.size() - 1 && digits[zeros] == u'0')
        ++zeros;
    return digits.mid(zeros);
}

bool isAsciiDigits(QStringView text)
{
    return !text.isEmpty() &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// Blanks a person types, a spreadsheet writes or a locale uses between digit groups.
bool isBlank(QChar c)
{
    return c == u' ' || c == QChar(0x00A0) || c == QChar(0x202F);
}

// Groups as a person writes them: the first of one to three digits, not starting with 0, every
// other of exactly three.
bool hasThreeDigitGroups(const QStringList& groups)
{
    const QString& first = groups.first();
    if (first.size() > 3 || !isAsciiDigits(first) || first[0] == u'0')
        return false;
    return std::all_of(groups.begin() + 1, groups.end(), [](const QString& group) {
        return group.size() == 3 && isAsciiDigits(group);
    });
}
} // namespace

PriceFormat::PriceFormat(const PriceStyle& style)
    : m_locale(localeNamed(style.localeName)), m_symbol(style.symbol)
{
    // The locale's own currency layout with a zero where the number goes: "$0", "0 €", "$ 0".
    const QString symbol = m_locale.currencySymbol();
    const QString zero = m_locale.toString(0);
    const QString layout = m_locale.toCurrencyString(0.0, symbol, 0);
    const qsizetype at = layout.indexOf(zero);
    m_before = layout.left(at);
    m_after = layout.mid(at + zero.size());
    m_decimals = std::clamp(style.decimals.value_or(usualDecimals()), 0, 3);
}

// Qt writes an amount with the currency's usual decimals when it is given none.
int PriceFormat::usualDecimals() const
{
    QString one = m_locale.toCurrencyString(1.0, m_locale.currencySymbol());
    one.chop(m_after.size());
    const qsizetype point = one.indexOf(m_locale.decimalPoint(), m_before.size());
    if (point < 0)
        return 0;
    const qsizetype digitLength = m_locale.toString(0).size();
    return int((one.size() - point - m_locale.decimalPoint().size()) / digitLength);
}

QString PriceFormat::format(const QString& plain) const
{
    if (!isPlainDecimal(plain))
        return plain;
    const qsizetype point = plain.indexOf(u'.');
    const QString integerDigits = withoutLeadingZeros(point < 0 ? plain : plain.left(point));
    const QString fractionDigits = point < 0 ? QString() : plain.mid(point + 1);
    if (integerDigits.size() > maxIntegerDigits)
        return plain;

    qulonglong integer = integerDigits.toULongLong();
    // The shown decimals as a whole number (2.675 at 2: 67), then rounded half away from zero.
    const QString kept = fractionDigits.left(m_decimals).leftJustified(m_decimals, u'0');
    qulonglong fraction = kept.toULongLong();
    if (fractionDigits.size() > m_decimals && fractionDigits[m_decimals] >= u'5')
        ++fraction;
    static constexpr qulonglong scale[] = {1, 10, 100, 1000};
    if (fraction == scale[m_decimals]) {
        ++integer;
        fraction = 0;
    }

    QString number = m_locale.toString(integer);
    if (m_decimals > 0) {
        number += m_locale.decimalPoint();
        for (const QChar digit : QString::number(fraction).rightJustified(m_decimals, u'0'))
            number += m_locale.toString(digit.digitValue());
    }
    return m_symbol ? m_before + number + m_after : number;
}

QString PriceFormat::typedForm(const QString& plain) const
{
    if (!isPlainDecimal(plain))
        return plain;
    QString typed = plain;
    return typed.replace(QLatin1Char('.'), m_locale.decimalPoint());
}

std::optional<QString> PriceFormat::toPlain(const QString& typed) const
{
    QString text = typed.trimmed();
    const QString symbol = m_locale.currencySymbol();
    if (!symbol.isEmpty()) {
        if (text.startsWith(symbol))
            text = text.mid(symbol.size()).trimmed();
        else if (text.endsWith(symbol))
            text = text.left(text.size() - symbol.size()).trimmed();
    }
    if (text.isEmpty())
        return typed.trimmed().isEmpty() ? std::optional<QString>(QString()) : std::nullopt;
    if (isPlainDecimal(text) && !readsAsDotGroups(text))
        return text;
    return fromLocaleForm(text);
}

// Where the locale groups with a dot, "11.000" is eleven thousand, while "3.50" and "0.995"
// are written plainly.
bool PriceFormat::readsAsDotGroups(const QString& text) const
{
    return m_locale.groupSeparator() == QStringLiteral(".") && text.contains(u'.') &&
           hasThreeDigitGroups(text.split(u'.'));
}

std::optional<QString> PriceFormat::fromLocaleForm(QString text) const
{
    const QString group = m_locale.groupSeparator();
    // A space is what a person types for a locale that groups with a no-break space.
    if (group.size() == 1 && isBlank(group[0])) {
        for (QChar& c : text) {
            if (isBlank(c))
                c = group[0];
        }
    }
    const QStringList parts = text.split(m_locale.decimalPoint());
    if (parts.size() > 2)
        return std::nullopt;
    const QString& integerPart = parts.first();
    const QString fraction = parts.size() == 2 ? parts[1] : QString();
    if (parts.size() == 2 && (fraction.size() > 3 || !isAsciiDigits(fraction)))
        return std::nullopt;

    QString digits = integerPart;
    digits.remove(group);
    if (!isAsciiDigits(digits))
        return std::nullopt;
    if (digits != integerPart && !hasThreeDigitGroups(integerPart.split(group)) &&
        m_locale.toString(digits.toULongLong()) != integerPart)
        return std::nullopt;
    return fraction.isEmpty() ? digits : digits + u'.' + fraction;
}

bool PriceFormat::isPlainDecimal(const QString& text)
{
    static const QRegularExpression plain(QStringLiteral("^[0-9]+(\\.[0-9]{1,3})?$"));
    return plain.match(text).hasMatch();
}
