#pragma once

#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>

// Lines of large text drawn once into pictures of their own, then copied at each later draw.
// Above a glyph size the raster engine keeps no glyph pictures and fills every glyph's outline
// at every draw, which at large sizes on dense screens takes longer than a frame. Bounded by
// bytes, the least recently drawn run out first. Used by one thread at a time.
class TextRunCache
{
public:
    // Until a budget is set, the cache holds as many bytes as the image last drawn on: below a
    // device pixel ratio of 2 only headers are large and take a small part of it, at 2 it holds
    // the large lines of a loop of several dense slides.
    TextRunCache() = default;

    // Whether text in this font on this image is past the raster engine's glyph cache, so
    // that it pays to keep.
    static bool isLargeOn(const QFont& font, const QImage& target);

    // Draws text as QPainter::drawText would with its baseline starting at origin (in
    // device-independent pixels). Returns false, having drawn nothing, for a run larger than
    // the whole budget: drawing that directly costs less than a picture that is not kept.
    bool draw(QImage& target, const QPointF& origin, const QString& text, const QFont& font,
              const QColor& colour);

    // Below zero, back to the size of the image last drawn on.
    void setBudgetBytes(qint64 bytes);
    qint64 budgetBytes() const;
    qint64 bytesHeld() const { return m_bytesHeld; }
    int runCount() const { return int(m_runs.size()); }
    // Draws served from a kept run.
    qint64 hits() const { return m_hits; }

private:
    struct Key {
        QString text;
        QString font;
        QRgb colour = 0;
        qreal ratio = 1;
        int dpi = 0;
        // Where the run starts within its device pixel, in 64ths of a pixel.
        QPoint subpixelOffset;
        QPointF withinPixel() const;
        bool operator==(const Key& other) const;
    };
    friend size_t qHash(const Key& key, size_t seed);

    struct Run {
        QImage image;
        // Of the picture's top-left corner from the whole device pixel the run starts in.
        QPoint offset;
        quint64 lastUse = 0;
    };

    static QRect runPixels(const Key& key, const QImage& target, const QFont& font);
    static Run render(const Key& key, const QImage& target, const QFont& font, const QColor& colour,
                      const QRect& pixels);
    void keep(const Key& key, const Run& run);
    void trimToBudget();

    qint64 m_fixedBudget = -1;
    qint64 m_targetBytes = 0;
    qint64 m_bytesHeld = 0;
    qint64 m_hits = 0;
    quint64 m_uses = 0;
    QHash<Key, Run> m_runs;
};
