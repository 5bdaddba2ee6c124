#include "SlideRecord.h"

#include "TextNumber.h"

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
    return TextNumber::toReal(text(column), column);
}

qint32 SlideRecord::toInt32(const QString& column) const
{
    return TextNumber::toInt32(text(column), column);
}

qint16 SlideRecord::toInt16(const QString& column) const
{
    return TextNumber::toInt16(text(column), column);
}

bool SlideRecord::toBool(const QString& column) const
{
    return TextNumber::toBool(text(column), column);
}
