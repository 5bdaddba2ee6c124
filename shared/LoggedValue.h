#pragma once

#include <QString>

// A value read from the database or a file, as a log line or a message quotes it: a malformed
// one can be of any length, and a line carries no more of it than a person reads.
namespace LoggedValue
{
constexpr int shownCharacters = 80;
// The value whole when it is short; else its first shownCharacters and its full length.
QString cut(const QString& value);
} // namespace LoggedValue
