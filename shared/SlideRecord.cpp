#include "SlideRecord.h"

#include "DbError.h"

#include <QLocale>
#include <cmath>

QString SlideRecord::text(const QString& column) const
{
    const QVariant value = m_values.value(column);
    return value.isNull() ? QString() : value.toString();
}

bool SlideRecord::isTrue(const QString& column) const
{
    const QVariant value = m_values.value(column);
    return !value.isNull() && value.toLongLong() == -1;
}

double SlideRecord::toReal(const QString& column) const
{
    bool ok = false;
    const double number = QLocale::c().toDouble(text(column).trimmed(), &ok);
    if (!ok || !std::isfinite(number))
        throw DbError(DbError::Kind::TypeMismatch,
                      QStringLiteral("%1 holds '%2', not a number").arg(column, text(column)));
    return number;
}

double SlideRecord::roundedInRange(const QString& column, double low, double high) const
{
    // Round half to even, as the integer conversions of the stored texts always did.
    const double rounded = std::nearbyint(toReal(column));
    if (rounded < low || rounded > high)
        throw DbError(DbError::Kind::Overflow,
                      QStringLiteral("%1 holds '%2', out of range").arg(column, text(column)));
    return rounded;
}

qint32 SlideRecord::toInt32(const QString& column) const
{
    return static_cast<qint32>(roundedInRange(column, -2147483648.0, 2147483647.0));
}

qint16 SlideRecord::toInt16(const QString& column) const
{
    return static_cast<qint16>(roundedInRange(column, -32768.0, 32767.0));
}

bool SlideRecord::toBool(const QString& column) const
{
    const QString value = text(column).trimmed();
    if (value.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (value.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    return toReal(column) != 0.0;
}
