#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

class BoardDatabase;

// A board's heartbeat, its last sign of life: who, where, which program, when, showing what,
// in which state, since when, on how large a screen, its last warning and a small picture of
// its screen.
struct BoardHeartbeat {
    QString name;
    QString host;
    QString programVersion;
    QDateTime lastSeen;
    QString shownSlide;
    // Initialised, so a heartbeat given by its first fields alone leaves the rest empty.
    QString state{};
    QDateTime startedAt{};
    QString screenSize{};
    QString lastWarning{};
    // A JPEG; empty for none.
    QByteArray thumbnail{};
    // When the admin program last asked every board for a fresh heartbeat; invalid for never.
    QDateTime pictureAskedAt{};
};

// The Boards table, one row a board, on either engine. All throw DbError.
namespace BoardHeartbeats
{

// Writes the board's row over its last, or adds it. Without the thumbnail the stored one
// stays: a picture that did not change is not sent again.
void record(BoardDatabase& db, const BoardHeartbeat& heartbeat, bool withThumbnail = true);
// Every board, by name.
QList<BoardHeartbeat> all(BoardDatabase& db);
// Asks every board for a fresh heartbeat now; on a server the boards listening hear it at once.
void askForPictures(BoardDatabase& db, const QDateTime& now);
// When the named board was last asked; invalid for never or for no row.
QDateTime pictureAskedAt(BoardDatabase& db, const QString& name);

} // namespace BoardHeartbeats
