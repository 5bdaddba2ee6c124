/*
 * Converts stored text to numbers through one C-locale parser. The integer readers round toReal's
 * result and check the target range, toBool tries the two words before any number, and each
 * failure raises DbError naming the field.
 */
#include "TextNumber.h"

#include "DbError.h"
#include "LoggedValue.h"

#include <QLocale>
#include <cmath>

namespace TextNumber
{

double toReal(const QString& text, const QString& what)
{
    bool ok = false;
    // With the C locale the decimal point is always ".", whatever the machine's locale; blanks
    // around the text are trimmed first.
    const double number = QLocale::c().toDouble(text.trimmed(), &ok);
    // Texts for infinity and NaN parse, but they are refused here as well.
    if (!ok || !std::isfinite(number))
        throw DbError(
            DbError::Kind::TypeMismatch,
            QStringLiteral("%1 holds '%2', not a number").arg(what, LoggedValue::cut(text)));
    return number;
}

static double roundedInRange(const QString& text, const QString& what, double low, double high)
{
    // Half-way values round to the even neighbour.
    const double rounded = std::nearbyint(toReal(text, what));
    // The range is checked on the double, before the cast, so "40000" fails toInt16 with Overflow
    // instead of wrapping.
    if (rounded < low || rounded > high)
        throw DbError(
            DbError::Kind::Overflow,
            QStringLiteral("%1 holds '%2', out of range").arg(what, LoggedValue::cut(text)));
    return rounded;
}

qint32 toInt32(const QString& text, const QString& what)
{
    return static_cast<qint32>(roundedInRange(text, what, -2147483648.0, 2147483647.0));
}

qint16 toInt16(const QString& text, const QString& what)
{
    return static_cast<qint16>(roundedInRange(text, what, -32768.0, 32767.0));
}

bool toBool(const QString& text, const QString& what)
{
    const QString value = text.trimmed();
    if (value.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (value.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    // Any number counts: "0.0" is false, while "2" and "-1" are true; any other word throws
    // TypeMismatch.
    return toReal(value, what) != 0.0;
}

} // namespace TextNumber
