#pragma once

#include <QString>

namespace Blanks
{
// Without leading and trailing space characters; tabs and line breaks stay, as typed.
QString trimmed(const QString& text);
} // namespace Blanks
