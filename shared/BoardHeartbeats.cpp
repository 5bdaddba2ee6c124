#include "BoardHeartbeats.h"

#include "BoardDatabase.h"
#include "engine/ServerDialect.h"

#include <QSqlQuery>

namespace BoardHeartbeats
{

// The time travels as seconds since the epoch: no time zone of the server or of either program
// can shift it.
void record(BoardDatabase& db, const BoardHeartbeat& heartbeat)
{
    db.run(db.serverDialect().writeHeartbeat(),
           {heartbeat.name, heartbeat.host, heartbeat.programVersion,
            double(heartbeat.lastSeen.toMSecsSinceEpoch()) / 1000.0, heartbeat.shownSlide});
}

QList<BoardHeartbeat> all(BoardDatabase& db)
{
    QSqlQuery query = db.run(db.serverDialect().heartbeats());
    QList<BoardHeartbeat> boards;
    while (query.next()) {
        BoardHeartbeat board;
        board.name = query.value(0).toString();
        board.host = query.value(1).toString();
        board.programVersion = query.value(2).toString();
        board.lastSeen =
            QDateTime::fromMSecsSinceEpoch(qRound64(query.value(3).toDouble() * 1000.0), Qt::UTC);
        board.shownSlide = query.value(4).toString();
        boards << board;
    }
    return boards;
}

} // namespace BoardHeartbeats
