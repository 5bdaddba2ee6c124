#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

// Decodes JPEG files straight into 32-bit pictures, without the detour through 24-bit lines
// and a fresh image that the generic picture reader takes. Backgrounds are JPEG files, and a
// board decodes one at every slide. Used by one thread at a time.
class JpegDecoder
{
public:
    JpegDecoder();
    ~JpegDecoder();
    JpegDecoder(const JpegDecoder&) = delete;
    JpegDecoder& operator=(const JpegDecoder&) = delete;

    // Reads the header; false for data this decoder does not take (another format, a damaged
    // header, CMYK), which the generic reader then tries.
    bool readHeader(const QByteArray& data);
    QSize size() const { return m_size; }

    // Decodes the picture whose header was read into target, a detached Format_RGB32 image
    // of size(). False when decoding fails; a damaged tail is no failure, as for the generic
    // reader: what decoded stands, the rest is grey.
    bool decodeInto(const QByteArray& data, QImage& target);
    // Decodes at the smallest of the decoder's own reduced sizes that still covers atLeast,
    // which is much faster than decoding a large photo whole. Null on failure.
    QImage decodeCovering(const QByteArray& data, const QSize& atLeast);
    QString errorString() const { return m_error; }
    // What the last decode that stood found damaged, such as data cut short; empty when the
    // picture decoded whole.
    QString damage() const { return m_damage; }

private:
    bool decode(const QByteArray& data, QImage& target);

    void* m_handle = nullptr;
    QSize m_size;
    QString m_error;
    QString m_damage;
};
