/*
 * Prepares the benchmark content and turns raw readings into figures. copy duplicates a sample
 * folder and then opens the copy to set every slide's speed and the weather address. growSlides
 * multiplies the existing slides in SQL, while statusKb and percentile read memory and summarise
 * samples.
 */
#include "BenchContent.h"

#include "BoardDatabase.h"
#include "BoardQueries.h"
#include "InstallFolder.h"
#include "Settings.h"
#include "engine/SqlDialect.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <algorithm>

namespace BenchContent
{

void copy(const QString& from, const QString& to, const QString& weatherAddress)
{
    QDir().mkpath(to + QStringLiteral("/backgrounds"));
    const QDir backgrounds(from + QStringLiteral("/backgrounds"));
    for (const QString& name : backgrounds.entryList(QDir::Files))
        QFile::copy(backgrounds.filePath(name), to + QStringLiteral("/backgrounds/") + name);
    for (const char* name : {"BrevixDB.mdb", "DefaultBoard.jpg"})
        QFile::copy(from + QLatin1Char('/') + QLatin1String(name),
                    to + QLatin1Char('/') + QLatin1String(name));
    const std::unique_ptr<BoardDatabase> db = BoardDatabase::open(InstallFolder(to));
    // Every slide gets speed '2' and ShowCurrentTemp -1, so each one shows the temperature footer
    // that depends on the weather address.
    db->run(QStringLiteral("UPDATE BoardSlides SET SlideSpeed = '2', ShowCurrentTemp = -1"));
    Settings(db.get()).write(QStringLiteral("WeatherSiteAddress"), weatherAddress);
}

void growSlides(BoardDatabase& db, int count)
{
    QStringList columns;
    // Every column except ID and SlideName is copied as it stands, so the database assigns each
    // copy a fresh ID and the name gets a number appended.
    for (QSqlQuery info = db.run(db.dialect().columnNames(QStringLiteral("BoardSlides")));
         info.next();)
        if (info.value(0).toString() != QLatin1String("ID") &&
            info.value(0).toString() != QLatin1String("SlideName"))
            columns << info.value(0).toString();
    const QString list = columns.join(QStringLiteral(", "));
    // The IDs are read once, before any insert, so only the original slides are copied. With 5
    // slides and count 12, row n copies sample n % 5, starting with sample 0 for n = 5.
    QList<qint64> samples;
    for (QSqlQuery ids = db.run(QStringLiteral("SELECT ID FROM BoardSlides")); ids.next();)
        samples << ids.value(0).toLongLong();
    // All the inserts share one transaction, so the database commits once instead of once for each
    // row.
    db.run(QStringLiteral("BEGIN"));
    for (qint64 n = BoardQueries::countSlides(db); n < count; ++n)
        db.run(QStringLiteral("INSERT INTO BoardSlides (SlideName, %1) SELECT SlideName || ' ' || "
                              "?, %1 FROM BoardSlides WHERE ID = ?")
                   .arg(list),
               {QString::number(n), samples.at(n % samples.size())});
    db.run(QStringLiteral("COMMIT"));
}

qint64 statusKb(const QByteArray& field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

double percentile(QList<double> values, double p)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    // The index is p times the count, capped at the last one. For 10 values, p 0.5 gives index 5,
    // p 0.9 gives index 9 and p 1.0 gives the maximum.
    return values.at(std::min<qsizetype>(values.size() - 1, qsizetype(p * values.size())));
}

} // namespace BenchContent
