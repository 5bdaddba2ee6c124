/*
 * Looks up a row's fields by column name, trying the lower-case name second, and routes every
 * typed read through text(), so the TextNumber conversions see Null as empty text.
 */
#include "SlideRecord.h"

#include "TextNumber.h"

QVariant SlideRecord::value(const QString& column) const
{
    // PostgreSQL gives its column names in small letters.
    auto found = m_values.constFind(column);
    if (found == m_values.constEnd())
        found = m_values.constFind(column.toLower());
    // A missing column gives a null QVariant, which text() turns into empty text.
    return found == m_values.constEnd() ? QVariant() : *found;
}

QString SlideRecord::text(const QString& column) const
{
    const QVariant value = this->value(column);
    return value.isNull() ? QString() : value.toString();
}

bool SlideRecord::isTrue(const QString& column) const
{
    const QVariant value = this->value(column);
    // Only -1 is true: 1, 0 and a value that does not convert to a number all read as false.
    return !value.isNull() && value.toLongLong() == -1;
}

double SlideRecord::toReal(const QString& column) const
{
    // A Null field throws TypeMismatch here, since its empty text is no number.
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
