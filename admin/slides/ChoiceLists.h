#pragma once

#include <QStringList>

// The values the slide editor's combo boxes offer.
namespace ChoiceLists
{
// The installed font families, sorted without regard to case.
QStringList fontFamilies();
// An empty entry to blank a size, then 10 to 70: 62 entries.
QStringList fontSizes();
QStringList lineVisibleValues();
QStringList lineThicknesses();
QStringList slideTypes();
// The regular files in folder whose extension is jpg in any letter case, by name.
QStringList backgroundFiles(const QString& folder);
} // namespace ChoiceLists
