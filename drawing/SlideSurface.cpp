#include "SlideSurface.h"

#include "ScreenImage.h"
#include "ScreenRotation.h"
#include "TextRunCache.h"

#include <QFontMetricsF>
#include <QPainter>
#include <utility>

namespace
{
// 96 dots per inch, so that points and twips map to pixels the same way on every screen.
constexpr int dotsPerMeter = 3780;

QFont defaultFont()
{
    QFont font;
    font.setPointSizeF(8.25);
    return font;
}

void setDeviceMetrics(QImage& image, qreal devicePixelRatio)
{
    image.setDevicePixelRatio(devicePixelRatio);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
}

// Text is measured against this rather than the surface's image, which is gone once its pixels
// were handed on: fonts take only the dots per inch from it, the same for every surface.
const QImage& measuringDevice()
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        setDeviceMetrics(image, 1);
        return image;
    }();
    return device;
}
} // namespace

SlideSurface::SlideSurface() : m_font(defaultFont())
{
    resize(QSize(1, 1));
}

void SlideSurface::resize(const QSize& size, qreal devicePixelRatio, QImage canvas)
{
    m_size = size.expandedTo(QSize(1, 1));
    m_ratio = devicePixelRatio;
    m_pixelSize = m_size * devicePixelRatio;
    m_image = canvasOrNew(std::move(canvas));
    setDeviceMetrics(m_image, devicePixelRatio);
    clear();
}

QImage SlideSurface::canvasOrNew(QImage canvas) const
{
    if (canvas.size() == m_pixelSize && canvas.format() == QImage::Format_RGB32 &&
        canvas.isDetached())
        return canvas;
    return ScreenImage::create(m_pixelSize, QImage::Format_RGB32);
}

void SlideSurface::clear()
{
    // Erasing is a pass over every pixel, a large part of a slide's drawing on a big screen,
    // and wasted when a picture of the surface's size comes next: it waits until needed.
    m_erasePending = true;
    m_currentX = 0;
    m_currentY = 0;
    m_printed.clear();
}

void SlideSurface::replaceSharedImage() const
{
    if (m_image.isDetached())
        return;
    m_image = ScreenImage::create(m_pixelSize, QImage::Format_RGB32);
    setDeviceMetrics(m_image, m_ratio);
}

void SlideSurface::erasePending() const
{
    if (!m_erasePending || m_image.isNull())
        return;
    replaceSharedImage();
    m_image.fill(Qt::black);
    m_erasePending = false;
}

const QImage& SlideSurface::image() const
{
    erasePending();
    return m_image;
}

QImage SlideSurface::handOnPixels()
{
    // Whoever draws on them next erases or covers them first.
    m_erasePending = false;
    return std::exchange(m_image, QImage());
}

void SlideSurface::paintPicture(const QImage& picture)
{
    const auto draw = [this, &picture](QImage& canvas, QPainter::CompositionMode mode) {
        QPainter painter(&canvas);
        painter.setCompositionMode(mode);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRectF(QPointF(0, 0), QSizeF(m_size)), picture);
    };
    if (picture.hasAlphaChannel()) {
        // Through its clear parts the black shows.
        erasePending();
        draw(m_image, QPainter::CompositionMode_SourceOver);
        return;
    }
    // Copied rather than shared, so that the surface draws on memory of its own.
    cover([&draw](QImage& canvas) { draw(canvas, QPainter::CompositionMode_Source); });
}

void SlideSurface::cover(const std::function<void(QImage&)>& paint)
{
    replaceSharedImage();
    paint(m_image);
    m_erasePending = false;
}

void SlideSurface::resetFont()
{
    const bool underline = m_font.underline();
    m_font = defaultFont();
    m_font.setUnderline(underline);
}

void SlideSurface::setFont(const QString& face, double points)
{
    // An empty or unknown face falls back to the font system's substitute.
    m_font.setFamily(face);
    setFontSize(points);
}

void SlideSurface::setFontSize(double points)
{
    // Qt refuses sizes of zero or less; the smallest positive size stands in.
    m_font.setPointSizeF(points > 0 ? points : 0.01);
}

void SlideSurface::setUnderline(bool underline)
{
    m_font.setUnderline(underline);
}

double SlideSurface::textWidth(const QString& text) const
{
    return QFontMetricsF(m_font, &measuringDevice()).horizontalAdvance(text) * twipsPerPixel;
}

double SlideSurface::textHeight() const
{
    return QFontMetricsF(m_font, &measuringDevice()).lineSpacing() * twipsPerPixel;
}

void SlideSurface::print(const QString& text)
{
    const QFontMetricsF metrics(m_font, &measuringDevice());
    const double height = metrics.lineSpacing() * twipsPerPixel;
    PrintedText printed{text, m_currentX, m_currentY, 0, height, m_font, m_foreColor};
    if (!text.isEmpty()) {
        printed.width = metrics.horizontalAdvance(text) * twipsPerPixel;
        drawText(QPointF(m_currentX / twipsPerPixel, m_currentY / twipsPerPixel + metrics.ascent()),
                 text);
    }
    m_printed << printed;
    m_currentX = 0;
    m_currentY += height;
}

void SlideSurface::drawText(const QPointF& baseline, const QString& text)
{
    if (m_image.isNull())
        return; // handed on: only the lines draw
    erasePending();
    if (m_textRuns && TextRunCache::isLargeOn(m_font, m_image) &&
        m_textRuns->draw(m_image, baseline, text, m_font, m_foreColor))
        return;
    QPainter painter(&m_image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(m_font);
    painter.setPen(m_foreColor);
    painter.drawText(baseline, text);
}

void SlideSurface::printCentred(const QString& text)
{
    m_currentX = (scaleWidth() - textWidth(text)) / 2;
    print(text);
}

LineObject& SlideSurface::line(int number)
{
    Q_ASSERT(number >= 1 && number <= lineCount);
    return m_lines[number - 1];
}

const LineObject& SlideSurface::line(int number) const
{
    Q_ASSERT(number >= 1 && number <= lineCount);
    return m_lines[number - 1];
}

void SlideSurface::hideAllLines()
{
    for (LineObject& line : m_lines)
        line.visible = false;
}

void SlideSurface::render(QPainter& painter, const QRectF& target) const
{
    painter.save();
    mapOnto(painter, target);
    if (hasPixels())
        painter.drawImage(QRectF(QPointF(0, 0), QSizeF(m_size)), image());
    drawLines(painter);
    painter.restore();
}

void SlideSurface::renderLines(QPainter& painter, const QRectF& target) const
{
    painter.save();
    mapOnto(painter, target);
    drawLines(painter);
    painter.restore();
}

void SlideSurface::mapOnto(QPainter& painter, const QRectF& target) const
{
    painter.translate(target.topLeft());
    painter.scale(target.width() / m_size.width(), target.height() / m_size.height());
}

void SlideSurface::drawLines(QPainter& painter) const
{
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const LineObject& line : m_lines) {
        if (!line.visible)
            continue;
        QPen pen(line.borderColor, qMax(1, line.borderWidth));
        pen.setCapStyle(Qt::FlatCap);
        painter.setPen(pen);
        painter.drawLine(QPointF(line.x1 / twipsPerPixel, line.y1 / twipsPerPixel),
                         QPointF(line.x2 / twipsPerPixel, line.y2 / twipsPerPixel));
    }
}

QImage SlideSurface::turn(int degrees, QImage canvas)
{
    erasePending();
    if (m_image.isNull())
        return QImage();
    QImage laidOut = std::exchange(m_image, QImage());
    if (m_visible) {
        QPainter painter(&laidOut);
        drawLines(painter);
    }
    hideAllLines();
    m_size = ScreenRotation::laidOutSize(m_size, degrees);
    m_pixelSize = ScreenRotation::laidOutSize(m_pixelSize, degrees);
    m_image = canvasOrNew(std::move(canvas));
    // In whole pixels, so the painter copies rows into columns without scaling them.
    laidOut.setDevicePixelRatio(1);
    m_image.setDevicePixelRatio(1);
    {
        QPainter painter(&m_image);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        QTransform turning;
        if (degrees == 90)
            turning.translate(m_pixelSize.width(), 0);
        else if (degrees == 180)
            turning.translate(m_pixelSize.width(), m_pixelSize.height());
        else if (degrees == 270)
            turning.translate(0, m_pixelSize.height());
        painter.setTransform(turning.rotate(degrees));
        painter.drawImage(QPointF(0, 0), laidOut);
    }
    setDeviceMetrics(m_image, m_ratio);
    setDeviceMetrics(laidOut, m_ratio);
    return laidOut;
}

QImage SlideSurface::composed() const
{
    QImage result(m_pixelSize, QImage::Format_RGB32);
    result.setDevicePixelRatio(m_ratio);
    result.fill(Qt::black);
    if (m_visible) {
        QPainter painter(&result);
        render(painter, QRectF(QPointF(0, 0), QSizeF(m_size)));
    }
    return result;
}
