/*
 * Wraps a TurboJPEG decompressor that writes BGRX pixels straight into a `QImage`'s memory.
 * `readHeader` has to come first: it sets the size that `decodeInto` checks and that
 * `decodeCovering` scales from. Both decodes go through `decode`, which accepts a decoder warning
 * as damage but fails on an error, keeping its message in `m_error`.
 */
#include "JpegDecoder.h"

#include <turbojpeg.h>

JpegDecoder::JpegDecoder() : m_handle(tjInitDecompress()) {}

JpegDecoder::~JpegDecoder()
{
    if (m_handle)
        tjDestroy(m_handle);
}

bool JpegDecoder::readHeader(const QByteArray& data)
{
    // Cleared first, so a failed header leaves the size invalid.
    m_size = QSize();
    int width = 0, height = 0, subsampling = 0, colourspace = 0;
    if (!m_handle ||
        tjDecompressHeader3(m_handle, reinterpret_cast<const unsigned char*>(data.constData()),
                            static_cast<unsigned long>(data.size()), &width, &height, &subsampling,
                            &colourspace) != 0) {
        // With no handle, the decoder itself cannot give a message, so a fixed one stands in.
        m_error = m_handle ? QString::fromLocal8Bit(tjGetErrorStr2(m_handle))
                           : QStringLiteral("no JPEG decoder");
        return false;
    }
    // Four-channel JPEG files do not convert to RGB here.
    if (colourspace == TJCS_CMYK || colourspace == TJCS_YCCK) {
        m_error = QStringLiteral("CMYK JPEG");
        return false;
    }
    m_size = QSize(width, height);
    return true;
}

bool JpegDecoder::decodeInto(const QByteArray& data, QImage& target)
{
    Q_ASSERT(target.size() == m_size && target.format() == QImage::Format_RGB32);
    return decode(data, target);
}

QImage JpegDecoder::decodeCovering(const QByteArray& data, const QSize& atLeast)
{
    // Starts at full size and keeps the covering scale of least area; if none covers, full size
    // stays. From 4000x3000 for 1920x1080, a factor of 1/2 gives 2000x1500 and is kept, while 1/4
    // gives 1000x750, which is too small.
    int count = 0;
    const tjscalingfactor* factors = tjGetScalingFactors(&count);
    QSize best = m_size;
    for (int i = 0; i < count; ++i) {
        const QSize scaled(TJSCALED(m_size.width(), factors[i]),
                           TJSCALED(m_size.height(), factors[i]));
        if (scaled.width() >= atLeast.width() && scaled.height() >= atLeast.height() &&
            qint64(scaled.width()) * scaled.height() < qint64(best.width()) * best.height())
            best = scaled;
    }
    QImage picture(best, QImage::Format_RGB32);
    // A null image here means the allocation failed.
    if (picture.isNull()) {
        m_error = QStringLiteral("out of memory");
        return {};
    }
    return decode(data, picture) ? picture : QImage();
}

bool JpegDecoder::decode(const QByteArray& data, QImage& target)
{
    // Blue, green, red and a padding byte the decoder sets to 0xff: Format_RGB32 in memory on
    // a little-endian machine. A progressive file is held to a sane number of scans.
    static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "RGB32 is BGRX only on little-endian machines");
    // Cleared so that `damage()` describes only this decode.
    m_damage.clear();
    // Passing the image's line pitch lets the decoder fill lines that carry padding.
    const int result =
        tjDecompress2(m_handle, reinterpret_cast<const unsigned char*>(data.constData()),
                      static_cast<unsigned long>(data.size()), target.bits(), target.width(),
                      int(target.bytesPerLine()), target.height(), TJPF_BGRX, TJFLAG_LIMITSCANS);
    if (result == 0)
        return true;
    // A warning still leaves a picture, so it stands, with the message kept as damage.
    if (tjGetErrorCode(m_handle) == TJERR_WARNING) {
        m_damage = QString::fromLocal8Bit(tjGetErrorStr2(m_handle));
        return true;
    }
    m_error = QString::fromLocal8Bit(tjGetErrorStr2(m_handle));
    return false;
}
