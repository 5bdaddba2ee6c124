/*
 * Builds the lists the editor's choice boxes offer: fixed values made in code, the installed font
 * families, and the background pictures, taken from the server when there is one and from the
 * folder otherwise.
 */
#include "ChoiceLists.h"

#include "DbError.h"
#include "Logging.h"
#include "ServerPictures.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <algorithm>

namespace ChoiceLists
{

QStringList fontFamilies()
{
    QStringList families = QFontDatabase::families();
    std::sort(families.begin(), families.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    return families;
}

QStringList fontSizes()
{
    // The leading empty entry lets a size be blanked; the 61 numbers 10 to 70 follow it.
    QStringList sizes{QString()};
    for (int size = 10; size <= 70; ++size)
        sizes << QString::number(size);
    return sizes;
}

QStringList lineVisibleValues()
{
    return {QStringLiteral("True"), QStringLiteral("False")};
}

QStringList lineThicknesses()
{
    QStringList values;
    for (int width = 1; width <= 10; ++width)
        values << QString::number(width);
    return values;
}

QStringList slideTypes()
{
    return {QStringLiteral("Single"), QStringLiteral("Split Double"),
            QStringLiteral("Split Double - Free Text")};
}

QStringList backgroundFiles(const QString& folder, BoardDatabase* server)
{
    if (server) {
        try {
            // The server's names are returned as they come, without the jpg filter or the sort
            // that the folder's names get.
            return ServerPictures::names(*server);
        } catch (const DbError& error) {
            qCWarning(lcAdmin).noquote()
                << "The server's pictures cannot be read, the folder's are offered:"
                << error.describe();
        }
    }
    QStringList names;
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QFileInfo& entry : entries) {
        if (entry.suffix().compare(QLatin1String("jpg"), Qt::CaseInsensitive) == 0)
            names << entry.fileName();
    }
    return names;
}

} // namespace ChoiceLists
