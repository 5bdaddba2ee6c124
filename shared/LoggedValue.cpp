/*
 * Cuts a long value for logs: 200 characters give the first 80 and "… (200 characters in all)".
 */
#include "LoggedValue.h"

namespace LoggedValue
{

QString cut(const QString& value)
{
    if (value.size() <= shownCharacters)
        return value;
    return value.left(shownCharacters) +
           QStringLiteral("… (%1 characters in all)").arg(value.size());
}

} // namespace LoggedValue
