#pragma once

#include "BoardHeartbeats.h"

#include <QDateTime>
#include <QList>
#include <QString>

// What the Boards window shows of each board, from its last heartbeat: when it was last seen
// in plain words, and how it fares: fine, on its default picture or with a warning, or not
// seen for five minutes.
namespace BoardsWindowRows
{

constexpr qint64 missingAfterSecs = 5 * 60;

enum class Health {
    Fine,    // green
    Warning, // amber: on its default picture, or it logged a warning
    Missing, // red: not seen for five minutes, whatever it said before
};

struct Row {
    BoardHeartbeat board;
    QString lastSeen;
    bool missing = false;
    Health health = Health::Fine;
    // "up 3 hours", from the board's start to its last heartbeat; empty when unknown.
    QString uptime;
};

// "just now", "1 minute ago", "2 hours ago", "3 days ago"; a time ahead of now, as from a
// board whose clock runs fast, is "just now".
QString lastSeenWords(const QDateTime& lastSeen, const QDateTime& now);
Health health(const BoardHeartbeat& board, const QDateTime& now);
QList<Row> rows(const QList<BoardHeartbeat>& boards, const QDateTime& now);

} // namespace BoardsWindowRows
