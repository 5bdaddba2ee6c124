#pragma once

#include <QDateTime>
#include <QImage>
#include <QList>

// Decoded pictures, already scaled to the surface, kept by path, size and file stamp so that
// a slide shown before paints at once and a replaced picture is read again at its next turn.
class BackgroundCache
{
public:
    explicit BackgroundCache(qint64 budgetBytes = 96ll * 1024 * 1024);

    // Throws DbError: FileNotFound when there is no such file, InvalidPicture when it does
    // not decode.
    QImage load(const QString& path, const QSize& pixelSize);

private:
    struct Entry {
        QString path;
        QSize size;
        QDateTime modified;
        qint64 fileSize = 0;
        QImage image;
    };

    qint64 m_budget;
    QList<Entry> m_entries; // most recently used first
};
