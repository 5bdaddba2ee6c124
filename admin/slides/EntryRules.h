#pragma once

#include <QString>

// How the slide editor tidies and checks what is typed, before anything is saved.
namespace EntryRules
{
// Leading and trailing space characters go; tabs and line breaks stay.
QString trimSpaces(const QString& text);
// trimSpaces, then one line break (CR LF) at the very end of a stored body text goes.
QString trimBodyEnd(const QString& storedText);
// Empty, or a number from 2 to 60 (a fraction within the range passes).
bool isAcceptedSlideSpeed(const QString& text);
// Typed characters a choice box refuses: printable ones, codes 32 to 190. Its erasing keys
// are refused as well, by ChoiceBoxKeys.
bool isRefusedComboKey(const QString& typed);
} // namespace EntryRules
