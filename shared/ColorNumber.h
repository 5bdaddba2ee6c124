#pragma once

#include <QColor>

// Colours are stored as one decimal number: red + 256 × green + 65536 × blue.
namespace ColorNumber
{
inline QColor toColor(qint32 number)
{
    return QColor(number & 0xFF, (number >> 8) & 0xFF, (number >> 16) & 0xFF);
}
inline qint32 fromColor(const QColor& color)
{
    return color.red() + 256 * color.green() + 65536 * color.blue();
}
} // namespace ColorNumber
