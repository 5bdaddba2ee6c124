#pragma once

#include <QDateTime>
#include <QList>

// Where a slide list stands when its changes are anchored to the wall clock: from local
// midnight the list runs slide after slide, each for its own time, over and over. Every board
// with the same list and a right clock so shows the same slide at the same instants, and one
// that starts mid-pass joins where the others are.
class WallClockPosition
{
public:
    struct Slot {
        // The slide due; -1 for an empty list.
        int index = -1;
        // When it gives way: its time is over, or the day is, where the count starts again.
        QDateTime end;
    };
    // slideMs: each slide's time in the list's order, each above zero.
    static Slot at(const QList<int>& slideMs, const QDateTime& moment);
};
