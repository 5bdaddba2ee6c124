#include "ScreenImage.h"

#include "Logging.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <sys/mman.h>

namespace
{
struct Mapping {
    void* address = nullptr;
    size_t length = 0;
};

void unmap(void* info)
{
    const auto* mapping = static_cast<Mapping*>(info);
    munmap(mapping->address, mapping->length);
    delete mapping;
}

// Anonymous memory of length bytes starting on a large-page boundary, or null.
void* mapAligned(size_t length)
{
    const size_t page = ScreenImage::largePageBytes;
    // One large page more than needed, then the parts before the boundary and after the end
    // given back.
    void* raw =
        mmap(nullptr, length + page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) {
        qCWarning(lcDrawing) << "Mapping" << length
                             << "bytes for a picture failed:" << std::strerror(errno);
        return nullptr;
    }
    const uintptr_t first = uintptr_t(raw);
    const uintptr_t start = (first + page - 1) & ~uintptr_t(page - 1);
    if (start > first)
        munmap(raw, start - first);
    const uintptr_t end = first + length + page;
    if (end > start + length)
        munmap(reinterpret_cast<void*>(start + length), end - (start + length));
    return reinterpret_cast<void*>(start);
}
} // namespace

QImage ScreenImage::create(const QSize& pixelSize, QImage::Format format)
{
    const qint64 bytesPerLine =
        (qint64(pixelSize.width()) * QImage::toPixelFormat(format).bitsPerPixel() + 31) / 32 * 4;
    const qint64 bytes = bytesPerLine * pixelSize.height();
    if (pixelSize.isEmpty() || bytes < largePageBytes || bytesPerLine > INT_MAX)
        return QImage(pixelSize, format);
    const size_t length = size_t((bytes + largePageBytes - 1) / largePageBytes * largePageBytes);
    void* address = mapAligned(length);
    if (!address)
        return QImage(pixelSize, format);
    // Only a wish: without large pages on offer the memory works the same, in small pages.
    madvise(address, length, MADV_HUGEPAGE);
    return QImage(static_cast<uchar*>(address), pixelSize.width(), pixelSize.height(),
                  qsizetype(bytesPerLine), format, unmap, new Mapping{address, length});
}
