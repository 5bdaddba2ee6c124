#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <functional>

class QPainter;
class TextRunCache;

// One of the seven lines drawn over the surface's image; coordinates in twips.
struct LineObject {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int borderWidth = 1; // pixels
    QColor borderColor;
    bool visible = false;
};

// What one print put on the surface, in twips; kept so the geometry can be checked.
struct PrintedText {
    QString text;
    double x = 0, y = 0, width = 0, height = 0;
    QFont font;
    QColor color;
};

// The board's drawing surface: a persistent image with a pen state (colour, font, current
// position) measured in twips, 15 to the pixel, and seven line objects drawn over it.
// It paints on any Qt paint device through render(), so it needs no window.
class SlideSurface
{
public:
    static constexpr double twipsPerPixel = 15.0;
    static constexpr int lineCount = 7;

    SlideSurface();

    // Size in device-independent pixels; the image holds devicePixelRatio times as many.
    // A canvas of that many pixels that nobody else holds becomes the image: a board drawing
    // slide after slide then reuses the memory of the one it showed before, instead of fresh
    // memory that the system has to clear first.
    void resize(const QSize& size, qreal devicePixelRatio = 1.0, QImage canvas = QImage());
    QSize size() const { return m_size; }
    QSize pixelSize() const { return m_pixelSize; }
    qreal devicePixelRatio() const { return m_ratio; }
    double scaleWidth() const { return m_size.width() * twipsPerPixel; }
    double scaleHeight() const { return m_size.height() * twipsPerPixel; }

    // Erases the image to black and puts the drawing position back at the top-left corner.
    void clear();
    // Paints a picture stretched over the whole surface.
    void paintPicture(const QImage& picture);
    // Hands the image to paint, which sets every one of its pixels; what clear() erased waits
    // no more. When paint throws, the erase still comes.
    void cover(const std::function<void(QImage&)>& paint);

    QColor foreColor() const { return m_foreColor; }
    void setForeColor(const QColor& color) { m_foreColor = color; }

    void resetFont();
    void setFont(const QString& face, double points);
    void setFontSize(double points);
    void setUnderline(bool underline);
    const QFont& font() const { return m_font; }

    double currentY() const { return m_currentY; }
    void setCurrentX(double twips) { m_currentX = twips; }
    void setCurrentY(double twips) { m_currentY = twips; }

    // Measured at the surface's own dots per inch, with or without its pixels.
    double textWidth(const QString& text) const;
    // One line of the current font: its line spacing.
    double textHeight() const;
    // Draws one line at the current position without a background, then moves to the start
    // of the next line. The empty text draws nothing but still moves down.
    void print(const QString& text);
    void printCentred(const QString& text);
    // Large lines then come from the cache, which outlives the surface; nullptr, the default,
    // draws every line directly.
    void setTextRunCache(TextRunCache* cache) { m_textRuns = cache; }

    // Lines are numbered 1 to 7.
    LineObject& line(int number);
    const LineObject& line(int number) const;
    void hideAllLines();

    bool isVisible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }

    // Null once the pixels were handed on.
    const QImage& image() const;
    // Gives the pixels away, for the next slide to be drawn on, once they were copied to the
    // screen; everything else (size, lines, what was printed) stays, and the surface draws
    // nothing but its lines until it gets a new image by assignment or resize().
    QImage handOnPixels();
    bool hasPixels() const { return !m_image.isNull(); }
    const QList<PrintedText>& printed() const { return m_printed; }
    // Paints the image and the visible lines into target (in device-independent pixels).
    void render(QPainter& painter, const QRectF& target) const;
    // Only the visible lines, where render() would put them.
    void renderLines(QPainter& painter, const QRectF& target) const;
    // Turns what was drawn by degrees (90, 180 or 270) clockwise, the lines drawn into it first
    // so they turn with it, onto canvas when it has the turned size and nobody else holds it.
    // What was printed stays where it was laid out. Returns the image it was drawn on, for the
    // next slide to be laid out on.
    QImage turn(int degrees, QImage canvas = QImage());
    QImage composed() const;

private:
    void drawText(const QPointF& baseline, const QString& text);
    void drawLines(QPainter& painter) const;
    // The canvas when it has the surface's pixel size and nobody else holds it, else new memory.
    QImage canvasOrNew(QImage canvas) const;
    // The painter's coordinates become the surface's own, over target.
    void mapOnto(QPainter& painter, const QRectF& target) const;
    // A shared image gives way to a new one of the same kind: its pixels are about to be
    // overwritten whole.
    void replaceSharedImage() const;
    // Erasing waits for the first use of the pixels, which reading them is too.
    void erasePending() const;

    mutable QImage m_image;
    QSize m_size;
    QSize m_pixelSize;
    qreal m_ratio = 1;
    QColor m_foreColor = Qt::black;
    QFont m_font;
    double m_currentX = 0;
    double m_currentY = 0;
    bool m_visible = false;
    mutable bool m_erasePending = false;
    LineObject m_lines[lineCount];
    QList<PrintedText> m_printed;
    TextRunCache* m_textRuns = nullptr;
};
