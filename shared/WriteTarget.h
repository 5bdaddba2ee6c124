#pragma once

#include <QString>

// Files the programs write into the install folder and its backgrounds. A symbolic link put
// there would turn the write onto whatever file it points at, so a link is neither written
// through nor replaced: it is left as it is.
namespace WriteTarget
{
// Why the file may not be written; empty when it may.
QString refusal(const QString& file);
} // namespace WriteTarget
