/*
 * Refuses a path that is a symbolic link and names it in the reason; any other path gets empty
 * text.
 */
#include "WriteTarget.h"

#include <QFileInfo>

namespace WriteTarget
{

QString refusal(const QString& file)
{
    if (!QFileInfo(file).isSymLink())
        return QString();
    return QStringLiteral("%1 is a symbolic link, which is left as it is").arg(file);
}

} // namespace WriteTarget
