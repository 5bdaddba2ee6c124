#pragma once

#include <QImage>

// Pictures of a whole screen in memory of their own, on the processor's large pages where the
// system offers them (transparent huge pages, asked for per mapping). A screenful then takes
// a handful of page-table entries instead of thousands: drawing and copying it stays fast even
// after it sat untouched for seconds, which on virtual machines otherwise costs more than the
// drawing itself, and its memory goes straight back to the system when the picture goes.
class ScreenImage
{
public:
    // Smaller pictures, and any whose memory cannot be mapped so, come from the usual heap.
    static QImage create(const QSize& pixelSize, QImage::Format format);
    static constexpr qint64 largePageBytes = 2 * 1024 * 1024;
};
