#include "BoardsWindowRows.h"

namespace BoardsWindowRows
{

namespace
{
QString ago(qint64 count, const char* unit)
{
    return QStringLiteral("%1 %2%3 ago")
        .arg(count)
        .arg(QLatin1String(unit), count == 1 ? QString() : QStringLiteral("s"));
}
} // namespace

QString lastSeenWords(const QDateTime& lastSeen, const QDateTime& now)
{
    const qint64 seconds = lastSeen.secsTo(now);
    if (seconds < 60)
        return QStringLiteral("just now");
    if (seconds < 60 * 60)
        return ago(seconds / 60, "minute");
    if (seconds < 24 * 60 * 60)
        return ago(seconds / (60 * 60), "hour");
    return ago(seconds / (24 * 60 * 60), "day");
}

QList<Row> rows(const QList<BoardHeartbeat>& boards, const QDateTime& now)
{
    QList<Row> result;
    for (const BoardHeartbeat& board : boards)
        result.append({board, lastSeenWords(board.lastSeen, now),
                       board.lastSeen.secsTo(now) >= missingAfterSecs});
    return result;
}

} // namespace BoardsWindowRows
