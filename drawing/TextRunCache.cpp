#include "TextRunCache.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace
{
// The raster engine's own limit: glyphs taller than this many device pixels are not cached.
constexpr qreal rasterGlyphCacheLimit = 64;
// Places within a device pixel told apart: the rasterizer's own precision, so a kept run sits
// exactly where the painter would have put the line.
constexpr int stepsPerPixel = 64;
// Room around the ink for anti-aliasing and the rounding of the run's place.
constexpr int marginPixels = 2;

// The picture of a run starts on a whole device pixel; this part of the pixel stays.
QPoint stepsWithinPixel(const QPointF& devicePoint)
{
    return QPoint(
        int(std::lround((devicePoint.x() - std::floor(devicePoint.x())) * stepsPerPixel)),
        int(std::lround((devicePoint.y() - std::floor(devicePoint.y())) * stepsPerPixel)));
}

QImage transparentLike(const QImage& target, const QSize& pixelSize)
{
    QImage image(pixelSize, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(target.devicePixelRatio());
    // The same dots per inch, so that the font's points make the same pixels.
    image.setDotsPerMeterX(target.dotsPerMeterX());
    image.setDotsPerMeterY(target.dotsPerMeterY());
    image.fill(Qt::transparent);
    return image;
}
} // namespace

bool TextRunCache::Key::operator==(const Key& other) const
{
    return text == other.text && font == other.font && colour == other.colour &&
           ratio == other.ratio && dpi == other.dpi && subpixelOffset == other.subpixelOffset;
}

QPointF TextRunCache::Key::withinPixel() const
{
    return QPointF(subpixelOffset) / stepsPerPixel;
}

size_t qHash(const TextRunCache::Key& key, size_t seed)
{
    return qHashMulti(seed, key.text, key.font, key.colour, key.ratio, key.dpi,
                      key.subpixelOffset.x(), key.subpixelOffset.y());
}

bool TextRunCache::isLargeOn(const QFont& font, const QImage& target)
{
    const qreal pixels =
        font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * target.logicalDpiY() / 72.0;
    return pixels * target.devicePixelRatio() > rasterGlyphCacheLimit;
}

void TextRunCache::setBudgetBytes(qint64 bytes)
{
    m_fixedBudget = bytes;
    trimToBudget();
}

qint64 TextRunCache::budgetBytes() const
{
    return m_fixedBudget >= 0 ? m_fixedBudget : m_targetBytes;
}

bool TextRunCache::draw(QImage& target, const QPointF& origin, const QString& text,
                        const QFont& font, const QColor& colour)
{
    if (target.sizeInBytes() != m_targetBytes) {
        // Another screen: the budget follows it.
        m_targetBytes = target.sizeInBytes();
        trimToBudget();
    }
    const qreal ratio = target.devicePixelRatio();
    const QPointF devicePoint = origin * ratio;
    const Key key{text,  font.key(),           colour.rgba(),
                  ratio, target.logicalDpiY(), stepsWithinPixel(devicePoint)};
    auto found = m_runs.find(key);
    Run run;
    if (found != m_runs.end()) {
        found->lastUse = ++m_uses;
        ++m_hits;
        run = *found;
    } else {
        const QRect pixels = runPixels(key, target, font);
        if (qint64(pixels.width()) * pixels.height() * 4 > budgetBytes())
            return false;
        run = render(key, target, font, colour, pixels);
        keep(key, run);
    }
    const QPoint pixel(int(std::floor(devicePoint.x())), int(std::floor(devicePoint.y())));
    QPainter painter(&target);
    // Whole device pixels: the picture is copied, never resampled.
    painter.drawImage(QPointF(pixel + run.offset) / ratio, run.image);
    return true;
}

QRect TextRunCache::runPixels(const Key& key, const QImage& target, const QFont& font)
{
    const qreal ratio = target.devicePixelRatio();
    const QFontMetricsF metrics(font, &target);
    // The ink, and the line's box for what the ink's bounds leave out, such as the underline.
    const QRectF logical =
        metrics.boundingRect(key.text) |
        QRectF(0, -metrics.ascent(), metrics.horizontalAdvance(key.text), metrics.height());
    return QRectF(logical.topLeft() * ratio + key.withinPixel(), logical.size() * ratio)
        .toAlignedRect()
        .adjusted(-marginPixels, -marginPixels, marginPixels, marginPixels);
}

TextRunCache::Run TextRunCache::render(const Key& key, const QImage& target, const QFont& font,
                                       const QColor& colour, const QRect& pixels)
{
    Run run{transparentLike(target, pixels.size()), pixels.topLeft(), 0};
    QPainter painter(&run.image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText((key.withinPixel() - QPointF(pixels.topLeft())) / target.devicePixelRatio(),
                     key.text);
    return run;
}

void TextRunCache::keep(const Key& key, const Run& run)
{
    Run kept = run;
    kept.lastUse = ++m_uses;
    m_runs.insert(key, kept);
    m_bytesHeld += run.image.sizeInBytes();
    trimToBudget();
}

void TextRunCache::trimToBudget()
{
    while (m_bytesHeld > budgetBytes()) {
        auto oldest = m_runs.begin();
        for (auto it = m_runs.begin(); it != m_runs.end(); ++it)
            if (it->lastUse < oldest->lastUse)
                oldest = it;
        m_bytesHeld -= oldest->image.sizeInBytes();
        m_runs.erase(oldest);
    }
}
