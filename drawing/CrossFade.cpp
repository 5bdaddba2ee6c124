#include "CrossFade.h"

#include "SlideSurface.h"

#include <QPainter>
#include <algorithm>

qreal CrossFade::progress(qint64 elapsedMs, int durationMs)
{
    if (durationMs <= 0)
        return 1;
    const qreal t = std::clamp(qreal(elapsedMs) / durationMs, qreal(0), qreal(1));
    return t < 0.5 ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
}

void CrossFade::paint(QPainter& painter, const QRectF& target, const SlideSurface& leaving,
                      const SlideSurface& coming, qreal progress)
{
    painter.save();
    // Both pictures cover the target: copied and blended without a fill beneath.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    if (progress < 1) {
        leaving.render(painter, target);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.setOpacity(progress);
    }
    coming.render(painter, target);
    painter.restore();
}
