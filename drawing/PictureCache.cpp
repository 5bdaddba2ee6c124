#include "PictureCache.h"

#include "DbError.h"

#include <QFileInfo>
#include <QImageReader>
#include <algorithm>

namespace
{
// A background fills one screen; anything larger is a mistake or an attack, and a few hundred
// bytes of header can declare a picture that takes gigabytes to decode.
constexpr qint64 maximumPixels = 50'000'000;
constexpr int maximumDecodeMegabytes = 256;

// Refuses, before anything is decoded, a picture whose header declares more than that.
void refuseOversized(QImageReader& reader, const QString& path)
{
    // Formats that cannot tell their size before decoding meet the reader's allocation limit.
    reader.setAllocationLimit(maximumDecodeMegabytes);
    const QSize declared = reader.size();
    if (!declared.isValid())
        return;
    const qint64 pixels = qint64(declared.width()) * declared.height();
    const int bits = QImage::toPixelFormat(reader.imageFormat()).bitsPerPixel();
    // The decoder's own buffers come on top, so never count less than 4 bytes a pixel.
    const qint64 bytes = pixels * std::max(4, (bits + 7) / 8);
    if (pixels > maximumPixels || bytes > qint64(maximumDecodeMegabytes) * 1024 * 1024)
        throw DbError(DbError::Kind::InvalidPicture,
                      QStringLiteral("Invalid picture: %1 declares %2x%3 pixels (%4 MB to "
                                     "decode); a background may have at most %5 megapixels "
                                     "and %6 MB")
                          .arg(path)
                          .arg(declared.width())
                          .arg(declared.height())
                          .arg(bytes / (1024 * 1024))
                          .arg(maximumPixels / 1'000'000)
                          .arg(maximumDecodeMegabytes));
}

qint64 pictureBytes(const QSize& pixelSize)
{
    return qint64(pixelSize.width()) * pixelSize.height() * 4; // RGB32
}
} // namespace

QImage PictureCache::load(const QString& path, const QSize& pixelSize)
{
    const QFileInfo info(path);
    if (!info.isFile())
        throw DbError(DbError::Kind::FileNotFound, QStringLiteral("File not found: %1").arg(path));
    m_lastSize = pixelSize;
    const QDateTime modified = info.lastModified();
    for (int i = 0; i < m_entries.size(); ++i) {
        const Entry& entry = m_entries.at(i);
        if (entry.path == path && entry.size == pixelSize && entry.modified == modified &&
            entry.fileSize == info.size()) {
            m_entries.move(i, 0);
            return m_entries.first().image;
        }
    }
    // A replaced file, or one wanted at another size: its old picture is of no more use.
    m_entries.removeIf([&](const Entry& entry) { return entry.path == path; });
    const qint64 bytes = pictureBytes(pixelSize);
    const bool kept = bytes <= budgetBytes();
    // Room before decoding, so that the old pictures and the new one never all take memory.
    if (kept)
        makeRoom(bytes);
    const QImage image = decode(path, pixelSize);
    if (kept)
        m_entries.prepend({path, pixelSize, modified, info.size(), image});
    return image;
}

qint64 PictureCache::budgetBytes() const
{
    if (m_fixedBudget >= 0)
        return m_fixedBudget;
    return pictureBytes(m_lastSize);
}

qint64 PictureCache::bytesHeld() const
{
    qint64 held = 0;
    for (const Entry& entry : m_entries)
        held += entry.image.sizeInBytes();
    return held;
}

QImage PictureCache::decode(const QString& path, const QSize& pixelSize) const
{
    QImageReader reader(path);
    refuseOversized(reader, path);
    // Decoding straight to the surface's size is faster, and keeps large photos within the
    // decoder's memory limit.
    reader.setScaledSize(pixelSize);
    const QImage image = reader.read();
    if (image.isNull())
        throw DbError(DbError::Kind::InvalidPicture,
                      QStringLiteral("Invalid picture: %1 (%2)").arg(path, reader.errorString()));
    return image.scaled(pixelSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_RGB32);
}

void PictureCache::makeRoom(qint64 bytes)
{
    while (!m_entries.isEmpty() && bytesHeld() + bytes > budgetBytes())
        m_entries.removeLast();
}
