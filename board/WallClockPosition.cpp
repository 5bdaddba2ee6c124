/*
 * Finds the slide due at a given moment in a list that repeats from midnight.
 */
#include "WallClockPosition.h"

#include <algorithm>
#include <numeric>

WallClockPosition::Slot WallClockPosition::at(const QList<int>& slideMs, const QDateTime& moment)
{
    const qint64 pass = std::accumulate(slideMs.begin(), slideMs.end(), qint64(0));
    Slot slot;
    if (pass <= 0)
        return slot;
    // With times 10000 and 20000 at 00:00:45, 45000 % 30000 is 15000. Slide 0 takes 10000 of that,
    // so slide 1 is due and ends 15000 ms later.
    qint64 into = moment.date().startOfDay().msecsTo(moment) % pass;
    slot.index = 0;
    while (into >= slideMs[slot.index])
        into -= slideMs[slot.index++];
    slot.end = std::min(moment.addMSecs(slideMs[slot.index] - into),
                        moment.date().addDays(1).startOfDay());
    return slot;
}
