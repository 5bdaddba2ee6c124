#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

class BoardDatabase;

// A board's heartbeat, its last sign of life on the server: who, where, which program, when,
// showing what.
struct BoardHeartbeat {
    QString name;
    QString host;
    QString programVersion;
    QDateTime lastSeen;
    QString shownSlide;
};

// The Boards table of a server database, one heartbeat a board. Both throw DbError.
namespace BoardHeartbeats
{

// Adds the board's heartbeat, or replaces its last.
void record(BoardDatabase& db, const BoardHeartbeat& heartbeat);
// Every board, by name.
QList<BoardHeartbeat> all(BoardDatabase& db);

} // namespace BoardHeartbeats
