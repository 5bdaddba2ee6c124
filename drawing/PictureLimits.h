#pragma once

#include <QSize>
#include <QtGlobal>

class QImageReader;

// How large a picture may be to be decoded at all: a background fills one screen, so anything
// far larger is a mistake or an attack, and a few hundred bytes of header can declare a
// picture that takes gigabytes to decode. The board and the picture import both hold to this,
// judging by the header before anything is decoded.
namespace PictureLimits
{
constexpr qint64 maximumPixels = 50'000'000;
constexpr int maximumDecodeMegabytes = 256;
constexpr qint64 maximumDecodeBytes = qint64(maximumDecodeMegabytes) * 1024 * 1024;

// What decoding a picture of that size takes; the decoder's own buffers come on top, so never
// less than 4 bytes a pixel is counted.
qint64 decodeBytes(const QSize& declared, int bytesPerPixel);
bool allows(const QSize& declared, int bytesPerPixel);
// Holds the reader to the limit, so that a format which cannot tell its size before decoding
// stops there; returns the bytes a pixel of its header's format takes, 0 when the header names
// none.
int limit(QImageReader& reader);
} // namespace PictureLimits
