#pragma once

#include <QString>

// Stored texts converted to the numbers and truth values the programs work with. Each throws
// DbError (TypeMismatch, or Overflow for the integers) when the text does not convert;
// `what` names the field in that message.
namespace TextNumber
{
double toReal(const QString& text, const QString& what);
qint32 toInt32(const QString& text, const QString& what);
qint16 toInt16(const QString& text, const QString& what);
// "True"/"False" in any letter case, or a number where non-zero is true.
bool toBool(const QString& text, const QString& what);
} // namespace TextNumber
