#pragma once

#include "BoardHeartbeats.h"

#include <QDateTime>
#include <QList>
#include <QString>

// What the Boards window lists: every board of the server with its last heartbeat in plain
// words, those silent for five minutes marked as missing.
namespace BoardsWindowRows
{

constexpr qint64 missingAfterSecs = 5 * 60;

struct Row {
    BoardHeartbeat board;
    QString lastSeen;
    bool missing = false;
};

// "just now", "1 minute ago", "2 hours ago", "3 days ago"; a time ahead of now, as from a
// board whose clock runs fast, is "just now".
QString lastSeenWords(const QDateTime& lastSeen, const QDateTime& now);
QList<Row> rows(const QList<BoardHeartbeat>& boards, const QDateTime& now);

} // namespace BoardsWindowRows
