#pragma once

#include <QtGlobal>

class QPainter;
class QRectF;
class SlideSurface;

// One frame of a cross-fade between two slides drawn whole: never a black or half-drawn frame.
class CrossFade
{
public:
    // How far the fade has come, 0 to 1, eased in and out so it starts and ends softly.
    static qreal progress(qint64 elapsedMs, int durationMs);
    // The leaving slide with the coming one over it at the given progress; both cover target.
    static void paint(QPainter& painter, const QRectF& target, const SlideSurface& leaving,
                      const SlideSurface& coming, qreal progress);

private:
    // Mixes the two pictures straight into the window's picture in one pass, where the painter
    // writes into one that lies pixel for pixel under target; false where it cannot.
    static bool mixInto(QPainter& painter, const QRectF& target, const SlideSurface& leaving,
                        const SlideSurface& coming, qreal progress);
};
