/*
 * Loads pictures decoded and scaled to a given pixel size, keeping recent ones in memory. A hit
 * needs the same path, size, modification time and file size. A hit moves to the front, and a miss
 * is prepended, so the list runs from most to least recently used. The total kept is trimmed to a
 * budget after each decode.
 */
#include "BackgroundCache.h"

#include "DbError.h"

#include <QFileInfo>
#include <QImageReader>
#include <algorithm>

BackgroundCache::BackgroundCache(qint64 minimumBudgetBytes, int picturesKept)
    : m_minimumBudget(minimumBudgetBytes), m_picturesKept(picturesKept)
{
}

QImage BackgroundCache::load(const QString& path, const QSize& pixelSize)
{
    const QFileInfo info(path);
    if (!info.isFile())
        throw DbError(DbError::Kind::FileNotFound, QStringLiteral("File not found: %1").arg(path));
    const QDateTime modified = info.lastModified();
    for (int i = 0; i < m_entries.size(); ++i) {
        const Entry& entry = m_entries.at(i);
        if (entry.path == path && entry.size == pixelSize && entry.modified == modified &&
            entry.fileSize == info.size()) {
            // Moved to the front so the trim after the next decode drops it last.
            m_entries.move(i, 0);
            return m_entries.first().image;
        }
    }

    QImageReader reader(path);
    // Decoding straight to the surface's size is faster, and keeps large photos within the
    // decoder's memory limit.
    reader.setScaledSize(pixelSize);
    QImage image = reader.read();
    if (image.isNull())
        throw DbError(DbError::Kind::InvalidPicture,
                      QStringLiteral("Invalid picture: %1 (%2)").arg(path, reader.errorString()));
    // Scaled again because the reader may not honour the size exactly; RGB32 gives one pixel
    // format for every entry.
    image = image.scaled(pixelSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                .convertToFormat(QImage::Format_RGB32);

    m_entries.prepend({path, pixelSize, modified, info.size(), image});
    // The budget is the larger of the minimum and picturesKept of this image. With 3 kept, a
    // 1920x1080 RGB32 image of 8,294,400 bytes gives 24,883,200 bytes, and a larger minimum wins.
    const qint64 budget = std::max(m_minimumBudget, m_picturesKept * image.sizeInBytes());
    qint64 used = 0;
    for (int i = 0; i < m_entries.size(); ++i) {
        used += m_entries.at(i).image.sizeInBytes();
        // The newest entry always stays, even alone over budget; from the first entry that pushes
        // the total over, the rest are erased.
        if (i > 0 && used > budget) {
            m_entries.erase(m_entries.begin() + i, m_entries.end());
            break;
        }
    }
    return image;
}
