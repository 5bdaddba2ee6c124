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
    // A header that cannot be read names no format, or, from some readers of a damaged file,
    // a value that is no format at all: neither has a pixel layout to ask about.
    const QImage::Format format = reader.imageFormat();
    if (format <= QImage::Format_Invalid || format >= QImage::NImageFormats)
        return 0;
    return (QImage::toPixelFormat(format).bitsPerPixel() + 7) / 8;
}

} // namespace PictureLimits
