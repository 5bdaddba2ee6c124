#pragma once

#include <QString>

// The sample background pictures and the fallback picture, drawn in code.
namespace DemoPictures
{
// Writes every sample picture into folder as 1920×1080 JPEG files; returns their file names.
QStringList writeBackgrounds(const QString& folder);
void writeDefaultBoard(const QString& file);
} // namespace DemoPictures
