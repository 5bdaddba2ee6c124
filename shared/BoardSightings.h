#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

class BoardDatabase;

// A board's last sign of life on the server: who, where, which program, when, showing what.
struct BoardSighting {
    QString name;
    QString host;
    QString programVersion;
    QDateTime lastSeen;
    QString shownSlide;
};

// The Boards table of a server database, one row a board. Both throw DbError.
namespace BoardSightings
{

// Adds the board's row, or replaces it.
void record(BoardDatabase& db, const BoardSighting& sighting);
// Every board, by name.
QList<BoardSighting> all(BoardDatabase& db);

} // namespace BoardSightings
