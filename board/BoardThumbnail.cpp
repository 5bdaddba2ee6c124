/*
 * Encodes a picture as a JPEG thumbnail within maxWidth and maxBytes. fromPicture narrows it, then
 * tries falling qualities, and halves the width whenever even the lowest quality is too large.
 */
#include "BoardThumbnail.h"

#include <QBuffer>
#include <QImageWriter>

namespace BoardThumbnail
{

namespace
{
QByteArray jpeg(const QImage& picture, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpg");
    writer.setQuality(quality);
    writer.write(picture);
    return bytes;
}
} // namespace

QByteArray fromPicture(const QImage& picture)
{
    if (picture.isNull())
        return {};
    QImage small = picture.width() > maxWidth
                       ? picture.scaledToWidth(maxWidth, Qt::SmoothTransformation)
                       : picture;
    small = small.convertToFormat(QImage::Format_RGB32);
    // A busy picture may not fit even at the lowest quality: it then gets smaller still.
    for (;;) {
        // Tries 85, 70, 55, 40, 25 and 10; the first that fits is returned.
        for (int quality = 85; quality >= 10; quality -= 15) {
            QByteArray bytes = jpeg(small, quality);
            if (bytes.size() <= maxBytes)
                return bytes;
        }
        // Halving keeps at least 1 pixel of width, then all qualities are tried again.
        small = small.scaledToWidth(std::max(1, small.width() / 2), Qt::SmoothTransformation);
    }
}

} // namespace BoardThumbnail
