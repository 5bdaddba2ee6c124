#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class BoardDatabase;

// What the benchmarks share: a copy of the sample content to measure on, and the process's
// memory as the kernel counts it.
namespace BenchContent
{
// Copies the database, DefaultBoard.jpg and backgrounds/ of from into to, every slide at
// 2 seconds with the temperature footer, the weather fetched from weatherAddress.
void copy(const QString& from, const QString& to, const QString& weatherAddress);
// Copies the slides there are, renamed, until there are count of them.
void growSlides(BoardDatabase& db, int count);
// A field of /proc/self/status in kB ("VmRSS", "VmHWM"); -1 when it cannot be read.
qint64 statusKb(const QByteArray& field);
// The value below which the share p (0 to 1) of the values lie; 0 for none.
double percentile(QList<double> values, double p);
} // namespace BenchContent
