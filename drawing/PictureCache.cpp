/*
 * Keeps decoded RGB32 pictures keyed by path, pixel size and file stamp, most recently used first.
 * `load` and `paint` both begin with `lookUp`, which throws for a missing file, returns a hit
 * after moving it to the front, or drops every entry for that path and makes room for the new
 * picture. On a miss the file is read whole, and the JPEG decoder is tried before `QImageReader`;
 * either is first held to `PictureLimits` by the declared size. `paint` can decode a JPEG of the
 * canvas's size straight into the canvas. Failures throw `DbError`.
 */
#include "PictureCache.h"

#include "DbError.h"
#include "Logging.h"
#include "PictureLimits.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <algorithm>
#include <cstring>

namespace
{
using PictureLimits::maximumDecodeBytes;

DbError invalidPicture(const QString& path, const QString& why)
{
    return DbError(DbError::Kind::InvalidPicture,
                   QStringLiteral("Invalid picture: %1 (%2)").arg(path, why));
}

// Refuses, before anything is decoded, a picture whose header declares more than that.
void refuseOversized(const QString& path, const QSize& declared, int bytesPerPixel)
{
    if (!PictureLimits::allows(declared, bytesPerPixel))
        throw DbError(DbError::Kind::InvalidPicture,
                      QStringLiteral("Invalid picture: %1 declares %2x%3 pixels (%4 MB to "
                                     "decode); a background may have at most %5 megapixels "
                                     "and %6 MB")
                          .arg(path)
                          .arg(declared.width())
                          .arg(declared.height())
                          .arg(PictureLimits::decodeBytes(declared, bytesPerPixel) / (1024 * 1024))
                          .arg(PictureLimits::maximumPixels / 1'000'000)
                          .arg(PictureLimits::maximumDecodeMegabytes));
}

void refuseOversized(QImageReader& reader, const QString& path)
{
    // `limit` sets the reader's allocation limit before the header size is asked for; a
    // `bytesPerPixel` of 0 still counts 4 bytes a pixel in `decodeBytes`.
    const int bytesPerPixel = PictureLimits::limit(reader);
    const QSize declared = reader.size();
    // A format that cannot tell its size skips this check and is stopped by the allocation limit
    // alone.
    if (declared.isValid())
        refuseOversized(path, declared, bytesPerPixel);
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    // A file that exists but will not open counts as an invalid picture.
    if (!file.open(QIODevice::ReadOnly))
        throw invalidPicture(path, file.errorString());
    // Compressed, a picture within the pixel limit is far smaller than this.
    if (file.size() > maximumDecodeBytes)
        throw invalidPicture(path, QStringLiteral("file of %1 MB").arg(file.size() >> 20));
    return file.readAll();
}

// A decode or scale that could not get its memory gives a null picture: one that cannot be
// loaded, which its painter logs, rather than one to copy.
void copyPixels(const QString& path, const QImage& picture, QImage& canvas)
{
    // A wrong size or format also ends here, since a decode or scale that ran short of memory
    // yields a null picture.
    if (picture.isNull() || picture.size() != canvas.size() || picture.format() != canvas.format())
        throw invalidPicture(path,
                             QStringLiteral("a %1x%2 picture for a %3x%4 canvas: out of memory")
                                 .arg(picture.width())
                                 .arg(picture.height())
                                 .arg(canvas.width())
                                 .arg(canvas.height()));
    // With equal line pitch, one copy covers the whole picture; otherwise each row's width × 4
    // bytes is copied, skipping the padding.
    if (picture.bytesPerLine() == canvas.bytesPerLine()) {
        std::memcpy(canvas.bits(), picture.constBits(), size_t(canvas.sizeInBytes()));
        return;
    }
    const size_t lineBytes = size_t(canvas.width()) * 4;
    for (int y = 0; y < canvas.height(); ++y)
        std::memcpy(canvas.scanLine(y), picture.constScanLine(y), lineBytes);
}

qint64 pictureBytes(const QSize& pixelSize)
{
    // 1920x1080 gives 8,294,400 bytes.
    return qint64(pixelSize.width()) * pixelSize.height() * 4; // RGB32
}
} // namespace

QImage PictureCache::lookUp(const QString& path, const QSize& pixelSize, Stamp& stamp, bool& keep)
{
    const QFileInfo info(path);
    // Checked before the cache, so a deleted file is never served from memory.
    if (!info.isFile())
        throw DbError(DbError::Kind::FileNotFound, QStringLiteral("File not found: %1").arg(path));
    // With no fixed budget, this sets the budget to one picture of this size.
    m_lastSize = pixelSize;
    stamp = {info.lastModified(), info.size()};
    for (int i = 0; i < m_entries.size(); ++i) {
        const Entry& entry = m_entries.at(i);
        if (entry.path == path && entry.size == pixelSize &&
            entry.stamp.modified == stamp.modified && entry.stamp.fileSize == stamp.fileSize) {
            // Moving the hit to the front keeps the list ordered from most to least recently used.
            m_entries.move(i, 0);
            return m_entries.first().image;
        }
    }
    // A replaced file, or one wanted at another size: its old picture is of no more use.
    m_entries.removeIf([&](const Entry& entry) { return entry.path == path; });
    const qint64 bytes = pictureBytes(pixelSize);
    // Without a fixed budget, the budget is this very size, so the new picture is kept; a budget
    // of 0 keeps nothing.
    keep = bytes <= budgetBytes();
    // Room before decoding, so that the old pictures and the new one never all take memory.
    if (keep)
        makeRoom(bytes);
    return {};
}

QImage PictureCache::load(const QString& path, const QSize& pixelSize)
{
    Stamp stamp;
    bool keep = false;
    if (const QImage kept = lookUp(path, pixelSize, stamp, keep); !kept.isNull())
        return kept;
    // If reading or decoding throws, nothing is added to the cache.
    const QImage image = decode(path, stamp, readFile(path), pixelSize);
    if (keep)
        m_entries.prepend({path, pixelSize, stamp, image});
    return image;
}

void PictureCache::paint(const QString& path, QImage& canvas)
{
    Stamp stamp;
    bool keep = false;
    if (const QImage kept = lookUp(path, canvas.size(), stamp, keep); !kept.isNull()) {
        copyPixels(path, kept, canvas);
        return;
    }
    const QByteArray data = readFile(path);
    // The direct path applies only when the header reads and its size equals the canvas; if it
    // fails, `decode` tries again from the start.
    if (m_jpeg.readHeader(data) && m_jpeg.size() == canvas.size() &&
        m_jpeg.decodeInto(data, canvas)) {
        logDamage(path, stamp);
        if (keep)
            m_entries.prepend({path, canvas.size(), stamp, canvas.copy()});
        return;
    }
    const QImage image = decode(path, stamp, data, canvas.size());
    copyPixels(path, image, canvas);
    if (keep)
        m_entries.prepend({path, canvas.size(), stamp, image});
}

qint64 PictureCache::budgetBytes() const
{
    // A budget of zero or more, once set, overrides the one-picture default.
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

QImage PictureCache::decode(const QString& path, const Stamp& stamp, const QByteArray& data,
                            const QSize& pixelSize)
{
    QImage image;
    if (m_jpeg.readHeader(data)) {
        // Counted at 4 bytes a pixel, since the decode target is RGB32; this throws before any
        // pixel is decoded.
        refuseOversized(path, m_jpeg.size(), 4);
        if (m_jpeg.size() == pixelSize) {
            image = QImage(pixelSize, QImage::Format_RGB32);
            // A failed allocation or decode leaves the image null, which sends the picture to the
            // generic reader.
            if (!image.isNull() && !m_jpeg.decodeInto(data, image))
                image = QImage();
        } else {
            // A reduced size at least as large as `pixelSize`, brought to the exact size below.
            image = m_jpeg.decodeCovering(data, pixelSize);
        }
        // Damage is logged only for a picture that stands.
        if (!image.isNull())
            logDamage(path, stamp);
    }
    if (image.isNull()) {
        // Other formats, and JPEG files the fast decoder refuses: the generic reader, which
        // also says why a picture does not decode.
        QImageReader reader(path);
        refuseOversized(reader, path);
        // Decoding straight to the surface's size is faster, and keeps large photos within
        // the decoder's memory limit.
        reader.setScaledSize(pixelSize);
        image = reader.read();
        if (image.isNull())
            throw invalidPicture(path, reader.errorString());
    }
    // Scaled to exactly `pixelSize`, ignoring the aspect ratio, and converted to RGB32, whichever
    // decoder produced the picture.
    image = image.scaled(pixelSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                .convertToFormat(QImage::Format_RGB32);
    if (image.isNull())
        throw invalidPicture(path, QStringLiteral("out of memory"));
    return image;
}

void PictureCache::logDamage(const QString& path, const Stamp& stamp)
{
    const QString damage = m_jpeg.damage();
    if (damage.isEmpty())
        return;
    // The key joins modification time, file size and path, so a replaced file logs its own damage
    // once more.
    const QString version =
        QStringLiteral("%1 %2 %3")
            .arg(stamp.modified.toString(Qt::ISODateWithMs), QString::number(stamp.fileSize), path);
    if (m_damageLogged.contains(version))
        return;
    m_damageLogged.insert(version);
    qCWarning(lcDrawing).noquote()
        << "Picture" << path << "is damaged, drawn as far as it decodes:" << damage;
}

void PictureCache::makeRoom(qint64 bytes)
{
    // Evicts from the back, the least recently used, until the new picture fits or nothing is
    // left; the bytes held are summed again each time.
    while (!m_entries.isEmpty() && bytesHeld() + bytes > budgetBytes())
        m_entries.removeLast();
}
