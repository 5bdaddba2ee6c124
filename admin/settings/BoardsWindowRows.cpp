/*
 * Turns board heartbeats into the rows the Boards window shows. Every board of one read is judged
 * against the same given current time, so the rows agree with each other. Durations are put into
 * words in the largest whole unit.
 */
#include "BoardsWindowRows.h"

namespace BoardsWindowRows
{

namespace
{
// Adds the plural s for any count but 1: (1, "minute") gives "1 minute" and (2, "hour") gives "2
// hours".
QString count(qint64 count, const char* unit)
{
    return QStringLiteral("%1 %2%3").arg(count).arg(QLatin1String(unit),
                                                    count == 1 ? QString() : QStringLiteral("s"));
}

// In the largest whole unit; a minute at least.
QString span(qint64 seconds)
{
    // Integer division rounds down: 3599 seconds give "59 minutes", 7200 give "2 hours" and 90000
    // give "1 day".
    if (seconds < 60 * 60)
        return count(seconds / 60, "minute");
    if (seconds < 24 * 60 * 60)
        return count(seconds / (60 * 60), "hour");
    return count(seconds / (24 * 60 * 60), "day");
}

QString uptimeWords(const BoardHeartbeat& board)
{
    if (!board.startedAt.isValid())
        return QString();
    const qint64 seconds = board.startedAt.secsTo(board.lastSeen);
    return seconds < 60 ? QStringLiteral("up less than a minute")
                        : QStringLiteral("up ") + span(seconds);
}
} // namespace

QString lastSeenWords(const QDateTime& lastSeen, const QDateTime& now)
{
    const qint64 seconds = lastSeen.secsTo(now);
    // A negative difference, from a heartbeat dated ahead of now, also lands here.
    if (seconds < 60)
        return QStringLiteral("just now");
    return span(seconds) + QStringLiteral(" ago");
}

Health health(const BoardHeartbeat& board, const QDateTime& now)
{
    // At or past the limit, a board is Missing even if its last heartbeat carried a warning. 300
    // seconds since it was last seen is missing; 299 is not.
    if (board.lastSeen.secsTo(now) >= missingAfterSecs)
        return Health::Missing;
    if (board.state.startsWith(QLatin1String("Default picture")) || !board.lastWarning.isEmpty())
        return Health::Warning;
    return Health::Fine;
}

QList<Row> rows(const QList<BoardHeartbeat>& boards, const QDateTime& now)
{
    QList<Row> result;
    for (const BoardHeartbeat& board : boards) {
        const Health fares = health(board, now);
        // missing mirrors the health, so callers can count missing boards without comparing the
        // enum.
        result.append({board, lastSeenWords(board.lastSeen, now), fares == Health::Missing, fares,
                       uptimeWords(board)});
    }
    return result;
}

} // namespace BoardsWindowRows
