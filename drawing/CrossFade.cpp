/*
 * Draws one frame of a cross-fade between two slide surfaces. `progress` turns elapsed time into
 * an eased fraction, and `paint` takes one of three paths. A finished fade draws the coming slide
 * alone. Where the painter writes into an RGB32 raster image that lies pixel for pixel under the
 * target, `mixInto` blends both pictures straight into that image with `mixRow`, and each slide's
 * lines are then laid over it. Otherwise the painter draws the leaving slide and then the coming
 * one at partial opacity.
 */
#include "CrossFade.h"

#include "SlideSurface.h"

#include <QPaintEngine>
#include <QPainter>
#include <algorithm>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace
{
// One pixel of l and t mixed, a/256 of t: two channels at a time in one word.
inline quint32 mixed(quint32 l, quint32 t, quint32 a)
{
    // Red and blue sit 16 bits apart, so one multiply weighs both; each product stays below 65536,
    // so neither spills into the other. For example, a = 128 with a channel of 0 leaving and 255
    // coming gives (0·128 + 255·128) >> 8 = 127.
    const quint32 ia = 256 - a;
    const quint32 rb = (((l & 0xff00ff) * ia + (t & 0xff00ff) * a) >> 8) & 0xff00ff;
    // Alpha and green are shifted down to weigh them; masking with 0xff00ff00 then keeps each
    // result's high byte, back in place without shifting again.
    const quint32 ag = (((l >> 8) & 0xff00ff) * ia + ((t >> 8) & 0xff00ff) * a) & 0xff00ff00;
    return rb | ag;
}

// Four pixels a step where SSE2 is built in; the scalar loop takes the last zero to three, or
// every pixel without SSE2.
void mixRow(const quint32* l, const quint32* t, quint32* out, int width, quint32 a)
{
    int x = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    const __m128i weight = _mm_set1_epi16(short(a));
    for (; x + 4 <= width; x += 4) {
        const __m128i lp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(l + x));
        // Unaligned loads, since a row's start carries no 16-byte alignment.
        const __m128i tp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + x));
        // l + (t - l) * a / 256, in 16-bit lanes: the difference fits, signed.
        const auto half = [&](__m128i lh, __m128i th) {
            const __m128i diff = _mm_sub_epi16(th, lh);
            const __m128i step = _mm_srai_epi16(_mm_mullo_epi16(diff, weight), 8);
            return _mm_add_epi16(lh, step);
        };
        // Interleaving with zero widens each byte to a 16-bit lane: the low half holds pixels 0
        // and 1, the high half pixels 2 and 3; `packus` narrows them back, saturating to 0..255.
        const __m128i low = half(_mm_unpacklo_epi8(lp, zero), _mm_unpacklo_epi8(tp, zero));
        const __m128i high = half(_mm_unpackhi_epi8(lp, zero), _mm_unpackhi_epi8(tp, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_packus_epi16(low, high));
    }
#endif
    for (; x < width; ++x)
        out[x] = mixed(l[x], t[x], a);
}

// The window's own picture, when the painter writes straight into one where target lies
// pixel for pixel over both slides' pictures.
QImage* windowPicture(QPainter& painter, const QRectF& target, const QImage& leaving,
                      const QImage& coming, QRect& at)
{
    // Only the raster engine painting onto a `QImage` exposes pixels to write; any other device
    // returns null, and the caller falls back to the painter.
    QPaintEngine* engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || !engine->paintDevice() ||
        engine->paintDevice()->devType() != QInternal::Image)
        return nullptr;
    auto* picture = static_cast<QImage*>(engine->paintDevice());
    const QTransform& toDevice = painter.deviceTransform();
    // The target in device pixels, rounded outward to whole pixels.
    at = toDevice.mapRect(target).toAlignedRect();
    // A transform of at most translation and scale, together with sizes equal to both pictures,
    // means one picture pixel per device pixel; `contains` keeps every written row inside the
    // image.
    const bool pixelForPixel = toDevice.type() <= QTransform::TxScale &&
                               at.size() == leaving.size() && at.size() == coming.size() &&
                               picture->rect().contains(at);
    // `mixRow` treats each pixel as one 32-bit word, so all three images must share that layout.
    const bool sameKind = picture->format() == QImage::Format_RGB32 &&
                          leaving.format() == QImage::Format_RGB32 &&
                          coming.format() == QImage::Format_RGB32;
    return pixelForPixel && sameKind ? picture : nullptr;
}
} // namespace

qreal CrossFade::progress(qint64 elapsedMs, int durationMs)
{
    // A zero or negative duration ends the fade at once.
    if (durationMs <= 0)
        return 1;
    const qreal t = std::clamp(qreal(elapsedMs) / durationMs, qreal(0), qreal(1));
    // Quadratic ease in and out: t = 0.25 gives 0.125, t = 0.5 gives 0.5, and t = 0.75 gives
    // 0.875.
    return t < 0.5 ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
}

bool CrossFade::mixInto(QPainter& painter, const QRectF& target, const SlideSurface& leaving,
                        const SlideSurface& coming, qreal progress)
{
    if (!leaving.hasPixels() || !coming.hasPixels())
        return false;
    QRect at;
    QImage* picture = windowPicture(painter, target, leaving.image(), coming.image(), at);
    if (!picture)
        return false;
    // Progress becomes a weight out of 256: 0.3 gives qRound(76.8) = 77.
    const quint32 a = quint32(std::clamp(qRound(progress * 256), 0, 256));
    const QImage& from = leaving.image();
    const QImage& to = coming.image();
    // Row y of both pictures lands on row at.y() + y, starting at column at.x(). These writes go
    // past the painter, so its clip and opacity do not touch them.
    for (int y = 0; y < at.height(); ++y)
        mixRow(reinterpret_cast<const quint32*>(from.constScanLine(y)),
               reinterpret_cast<const quint32*>(to.constScanLine(y)),
               reinterpret_cast<quint32*>(picture->scanLine(at.y() + y)) + at.x(), at.width(), a);
    return true;
}

void CrossFade::paint(QPainter& painter, const QRectF& target, const SlideSurface& leaving,
                      const SlideSurface& coming, qreal progress)
{
    // `save`/`restore` undo the composition mode and opacity changes made below.
    painter.save();
    // Both pictures cover the target: copied and blended without a fill beneath.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    if (progress >= 1) {
        coming.render(painter, target);
    } else if (mixInto(painter, target, leaving, coming, progress)) {
        // One pass over the window's picture; each slide's lines fade with it.
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.setOpacity(1 - progress);
        leaving.renderLines(painter, target);
        painter.setOpacity(progress);
        coming.renderLines(painter, target);
    } else {
        // The same mix through the painter: the leaving slide opaque, then the coming one over it
        // at opacity `progress`.
        leaving.render(painter, target);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.setOpacity(progress);
        coming.render(painter, target);
    }
    painter.restore();
}
