#pragma once

#include "SlideRecord.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

class BoardDatabase;

// A message shown full screen in place of the slides, on the boards it names, for a while.
struct Announcement {
    enum class State { ToCome, OnNow, Ended };

    qint64 id = 0;
    QString header;
    QString text;
    // Board names separated by commas, as slides name them; empty for every board.
    QString boards;
    QDateTime startsAt;
    QDateTime endsAt;
    QColor fontColor = Qt::white;
    QColor backColor = Qt::black;
    // A file of the backgrounds folder, drawn in place of backColor; empty for none.
    QString picture;

    State stateAt(const QDateTime& moment) const;
    bool aimedAt(const QString& board) const;
    // The slide the drawing library draws for it: the header at the top, the text below.
    SlideRecord asSlide() const;
};

// The Announcements table. Every function throws DbError.
namespace Announcements
{
// Times are kept to the second, in UTC, as ISO text that sorts as it reads.
QString storedTime(const QDateTime& moment);

// Gives the new row's ID.
qint64 add(BoardDatabase& db, const Announcement& announcement);
// Newest start first.
QList<Announcement> all(BoardDatabase& db);
// What the board shows at the moment: the newest started and not ended of those aimed at it.
std::optional<Announcement> shownOn(BoardDatabase& db, const QString& board,
                                    const QDateTime& moment);
// Ends it at the moment, unless it has ended already.
void endAt(BoardDatabase& db, qint64 id, const QDateTime& moment);
void remove(BoardDatabase& db, qint64 id);
// Give how many rows went.
int clearAll(BoardDatabase& db);
int clearEnded(BoardDatabase& db, const QDateTime& moment);
} // namespace Announcements
