#pragma once

#include <QStringList>

// The values the slide editor's combo boxes offer.
class BoardDatabase;

namespace ChoiceLists
{
// The installed font families, sorted without regard to case.
QStringList fontFamilies();
// An empty entry to blank a size, then 10 to 70: 62 entries.
QStringList fontSizes();
QStringList lineVisibleValues();
QStringList lineThicknesses();
QStringList slideTypes();
// The regular files in folder whose extension is jpg in any letter case, by name; with a
// server database, the server's pictures, which every board has.
QStringList backgroundFiles(const QString& folder, BoardDatabase* server = nullptr);
} // namespace ChoiceLists
