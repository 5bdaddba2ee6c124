/*
 * Measures how the Boards table grows as heartbeats are recorded. measure renders eleven slide
 * pictures into thumbnails once. Each round it records a heartbeat for every board, with a
 * thumbnail chosen by board and round, then vacuums the table and reads its total size. Round 0
 * creates the rows, the later rounds overwrite them, and only the later rounds are timed.
 */
#include "HeartbeatGrowth.h"

#include "BenchServer.h"
#include "BoardDatabase.h"
#include "BoardHeartbeats.h"
#include "BoardSchema.h"
#include "BoardThumbnail.h"
#include "ChainContent.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <vector>

namespace
{
// A slide's worth of picture: a colour field with text and noise, so the JPEG is as large as a
// busy slide's.
QByteArray thumbnailOf(int slide)
{
    QImage picture(1920, 1080, QImage::Format_RGB32);
    // The hue moves 37 degrees with each slide and the noise is seeded by the slide, so each slide
    // gets a distinct picture that is the same on every run.
    picture.fill(QColor::fromHsv((slide * 37) % 360, 160, 180));
    QRandomGenerator noise(quint32(slide + 1));
    QPainter painter(&picture);
    painter.setPen(Qt::white);
    painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 48));
    for (int line = 0; line < 12; ++line)
        painter.drawText(80, 120 + line * 80,
                         QStringLiteral("Item %1 of slide %2 ... %3.%4")
                             .arg(line + 1)
                             .arg(slide + 1)
                             .arg(noise.bounded(10))
                             .arg(noise.bounded(100), 2, 10, QLatin1Char('0')));
    painter.end();
    return BoardThumbnail::fromPicture(picture);
}

qint64 boardsBytes(BoardDatabase& db)
{
    // Plain VACUUM, as autovacuum runs it: space freed for reuse, not given back.
    db.run(QStringLiteral("VACUUM Boards"));
    // pg_total_relation_size counts the table together with its TOAST storage and its indexes,
    // which is where the large thumbnail values end up.
    QSqlQuery size = db.run(QStringLiteral("SELECT pg_total_relation_size('boards')"));
    return size.next() ? size.value(0).toLongLong() : -1;
}
} // namespace

namespace HeartbeatGrowth
{

Figures measure(BenchServer& server, int boards, int rounds)
{
    constexpr int slides = 11;
    std::vector<QByteArray> thumbnails;
    Figures figures;
    for (int slide = 0; slide < slides; ++slide) {
        thumbnails.push_back(thumbnailOf(slide));
        // This is the average thumbnail size: each size divided by 11, summed.
        figures.thumbnailBytes += double(thumbnails.back().size()) / slides;
    }
    const auto db = BoardDatabase::openServer(server.address(), BoardSchema::databasePassword());
    const QDateTime started = QDateTime::currentDateTimeUtc();
    QElapsedTimer timer;
    qint64 elapsedMs = 0;
    // Rounds run from 0 to rounds inclusive: round 0 gives each board its first row and every
    // round after it updates those rows.
    for (int round = 0; round <= rounds; ++round) {
        timer.start();
        for (int board = 0; board < boards; ++board) {
            const QString name = ChainContent::boardName(board);
            BoardHeartbeats::record(
                *db, {name, QStringLiteral("bench"), QStringLiteral("bench"),
                      started.addSecs(60 * round), QStringLiteral("Every board 1"),
                      QStringLiteral("Showing slides"), started, QStringLiteral("1920x1080"),
                      QString(), thumbnails[std::size_t((board + round) % slides)]});
        }
        // Round 0 is left out of the time. The vacuum is left out of every round too, since
        // elapsed is read before boardsBytes runs.
        if (round > 0)
            elapsedMs += timer.elapsed();
        const qint64 bytes = boardsBytes(*db);
        if (round == 0)
            figures.bytesWithEveryRow = bytes;
        else
            figures.bytesAfterRound << bytes;
    }
    // This is the average over the timed rounds: 12,000 ms over 4 rounds gives 3 s a round.
    figures.secondsPerRound = rounds > 0 ? elapsedMs / 1000.0 / rounds : 0;
    return figures;
}

} // namespace HeartbeatGrowth
