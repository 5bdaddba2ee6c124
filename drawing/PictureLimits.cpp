#include "PictureLimits.h"

#include <QImageReader>
#include <algorithm>

namespace PictureLimits
{

qint64 decodeBytes(const QSize& declared, int bytesPerPixel)
{
    return qint64(declared.width()) * declared.height() * std::max(4, bytesPerPixel);
}

bool allows(const QSize& declared, int bytesPerPixel)
{
    return qint64(declared.width()) * declared.height() <= maximumPixels &&
           decodeBytes(declared, bytesPerPixel) <= maximumDecodeBytes;
}

int limit(QImageReader& reader)
{
    reader.setAllocationLimit(maximumDecodeMegabytes);
    return (QImage::toPixelFormat(reader.imageFormat()).bitsPerPixel() + 7) / 8;
}

} // namespace PictureLimits
