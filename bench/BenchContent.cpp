#include "BenchContent.h"

#include "BoardDatabase.h"
#include "InstallFolder.h"
#include "Settings.h"

#include <QDir>
#include <QFile>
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
    db->run(QStringLiteral("UPDATE BoardSlides SET SlideSpeed = '2', ShowCurrentTemp = -1"));
    Settings(db.get()).write(QStringLiteral("WeatherSiteAddress"), weatherAddress);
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
    return values.at(std::min<qsizetype>(values.size() - 1, qsizetype(p * values.size())));
}

} // namespace BenchContent
