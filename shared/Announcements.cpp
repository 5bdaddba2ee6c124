/*
 * Reads and writes the Announcements table and turns one announcement into a slide record the
 * drawing code can draw. Times are stored as UTC ISO text, so the SQL filters compare them as
 * strings. shownOn checks each candidate row again with stateAt and returns the first, in
 * newest-start order, that is aimed at the board and on now.
 */
#include "Announcements.h"

#include "BoardDatabase.h"
#include "BoardSchema.h"
#include "ColorNumber.h"
#include "SlideBoards.h"

#include <QSqlQuery>

namespace
{
// The faces and sizes an announcement is drawn in: large enough to read across a room.
constexpr int headerPoints = 48;
constexpr int textPoints = 32;

QString selectAll()
{
    // The column list comes from the schema, and fromRow reads the row by position in that list's
    // order.
    return QStringLiteral("SELECT %1 FROM Announcements")
        .arg(BoardSchema::announcementColumns().join(QStringLiteral(", ")));
}

QDateTime timeFrom(const QVariant& stored)
{
    QDateTime moment = QDateTime::fromString(stored.toString(), Qt::ISODate);
    // The stored text is parsed with any offset it carries and then moved to UTC, so storedTime
    // gives back the same form the table uses.
    return moment.toUTC();
}

Announcement fromRow(const QSqlQuery& row)
{
    Announcement a;
    a.id = row.value(0).toLongLong();
    a.header = row.value(1).toString();
    a.text = row.value(2).toString();
    a.boards = row.value(3).toString();
    a.startsAt = timeFrom(row.value(4));
    a.endsAt = timeFrom(row.value(5));
    a.fontColor = ColorNumber::toColor(row.value(6).toInt());
    a.backColor = ColorNumber::toColor(row.value(7).toInt());
    a.picture = row.value(8).toString();
    return a;
}

QList<Announcement> readAll(QSqlQuery query)
{
    QList<Announcement> read;
    while (query.next())
        read << fromRow(query);
    return read;
}
} // namespace

Announcement::State Announcement::stateAt(const QDateTime& moment) const
{
    // Compares stored texts rather than QDateTimes, to the second, so the result matches the SQL
    // comparisons: with now at 10:00:00, an end at 10:00:00 is already Ended and a start at
    // 10:00:00 is OnNow.
    const QString now = Announcements::storedTime(moment);
    if (Announcements::storedTime(endsAt) <= now)
        return State::Ended;
    return Announcements::storedTime(startsAt) <= now ? State::OnNow : State::ToCome;
}

bool Announcement::aimedAt(const QString& board) const
{
    return SlideBoards::includes(boards, board);
}

// Builds a slide with a single section: the header and text go into section 1 at large sizes,
// while the company header and sub header are kept at size 10.
SlideRecord Announcement::asSlide() const
{
    SlideRecord slide;
    slide.set(QStringLiteral("SlideName"), QStringLiteral("Announcement %1").arg(id));
    slide.set(QStringLiteral("SlideFontColor"), ColorNumber::fromColor(fontColor));
    slide.set(QStringLiteral("SlideBackGroundImage"), picture);
    slide.set(QStringLiteral("SlideType"), QStringLiteral("Single"));
    slide.set(QStringLiteral("SlideSpeed"), 1);
    slide.set(QStringLiteral("SlideLineVisible"), QStringLiteral("False"));
    slide.set(QStringLiteral("CompanyNameHeaderFontSize"), 10);
    slide.set(QStringLiteral("SlideSubHeaderTextFontSize"), 10);
    // A section is drawn only under a heading: without a header a blank one stands in.
    slide.set(BoardSchema::sectionColumn(1, "HeaderText"),
              header.isEmpty() ? QStringLiteral(" ") : header);
    slide.set(BoardSchema::sectionColumn(1, "HeaderFontSize"), headerPoints);
    slide.set(BoardSchema::sectionColumn(1, "BodyText"), text);
    slide.set(BoardSchema::sectionColumn(1, "BodyFontSize"), textPoints);
    return slide;
}

namespace Announcements
{

QString storedTime(const QDateTime& moment)
{
    return moment.toUTC().toString(Qt::ISODate);
}

// Times are written through storedTime and colours through ColorNumber, the same forms that
// fromRow reads back; insert returns the new row's key.
qint64 add(BoardDatabase& db, const Announcement& a)
{
    return db.insert(
        QStringLiteral("INSERT INTO Announcements (Header, Body, Boards, StartsAt, EndsAt, "
                       "FontColor, BackColor, Picture) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
        {a.header, a.text, a.boards, storedTime(a.startsAt), storedTime(a.endsAt),
         ColorNumber::fromColor(a.fontColor), ColorNumber::fromColor(a.backColor), a.picture});
}

QList<Announcement> all(BoardDatabase& db)
{
    // The larger ID comes first when two rows start at the same time.
    return readAll(db.run(selectAll() + QStringLiteral(" ORDER BY StartsAt DESC, ID DESC")));
}

std::optional<Announcement> shownOn(BoardDatabase& db, const QString& board,
                                    const QDateTime& moment)
{
    // The same text fills both placeholders: started at or before now, and ending after it.
    const QString now = storedTime(moment);
    for (const Announcement& a :
         readAll(db.run(selectAll() + QStringLiteral(" WHERE StartsAt <= ? AND EndsAt > ? ORDER "
                                                     "BY StartsAt DESC, ID DESC"),
                        {now, now}))) {
        // Times written by hand in another form than the programs' may compare otherwise as
        // text: what is shown is decided by the times as read.
        if (a.aimedAt(board) && a.stateAt(moment) == Announcement::State::OnNow)
            return a;
    }
    return std::nullopt;
}

void endAt(BoardDatabase& db, qint64 id, const QDateTime& moment)
{
    const QString now = storedTime(moment);
    // The EndsAt > ? condition leaves an announcement that has already ended untouched, so its
    // earlier end is never moved later.
    db.run(QStringLiteral("UPDATE Announcements SET EndsAt = ? WHERE ID = ? AND EndsAt > ?"),
           {now, id, now});
}

void remove(BoardDatabase& db, qint64 id)
{
    db.run(QStringLiteral("DELETE FROM Announcements WHERE ID = ?"), {id});
}

int clearAll(BoardDatabase& db)
{
    return db.run(QStringLiteral("DELETE FROM Announcements")).numRowsAffected();
}

int clearEnded(BoardDatabase& db, const QDateTime& moment)
{
    // Uses the same test as stateAt's Ended: an end equal to the moment's second counts as ended
    // and is deleted.
    return db
        .run(QStringLiteral("DELETE FROM Announcements WHERE EndsAt <= ?"), {storedTime(moment)})
        .numRowsAffected();
}

} // namespace Announcements
