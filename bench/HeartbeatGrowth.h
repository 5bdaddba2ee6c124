#pragma once

#include "ServerAddress.h"

#include <QList>

class BenchServer;

// What the boards' heartbeats, thumbnails included, add to the server's storage: every board
// writes its row a number of rounds (a round standing for a minute of the day), each time with
// the thumbnail of another slide, as a board whose slides change between heartbeats does.
namespace HeartbeatGrowth
{

struct Figures {
    // The Boards table with its pictures and indexes, once every board has its row, after each
    // further round; autovacuum's work is done at the end of every round.
    qint64 bytesWithEveryRow = 0;
    QList<qint64> bytesAfterRound;
    double thumbnailBytes = 0;
    double secondsPerRound = 0;
};

Figures measure(BenchServer& server, int boards, int rounds);

} // namespace HeartbeatGrowth
