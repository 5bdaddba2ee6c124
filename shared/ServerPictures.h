#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class BoardDatabase;

// The background pictures of a server database, which every board copies into its own
// backgrounds folder. Every function throws DbError.
namespace ServerPictures
{

// A picture's name and the server's time of its last change, as text to compare.
struct Stamp {
    QString name;
    QString modified;
};

// The most a picture may take: every board reads a picture whole into memory to copy it.
constexpr qint64 maximumBytes = 32 * 1024 * 1024;
constexpr int maximumMegabytes = int(maximumBytes / (1024 * 1024));

// Adds the picture, or replaces the one of that name.
void store(BoardDatabase& db, const QString& name, const QByteArray& content);
QStringList names(BoardDatabase& db);
QList<Stamp> stamps(BoardDatabase& db);
QByteArray content(BoardDatabase& db, const QString& name);
// The picture's size in bytes, asked without reading it.
qint64 size(BoardDatabase& db, const QString& name);
// A name that stays a file of the folder it is written to.
bool isPlainFileName(const QString& name);

} // namespace ServerPictures
