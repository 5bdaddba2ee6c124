#pragma once

#include <QDateTime>
#include <QImage>
#include <QList>

// Decoded pictures, already scaled to the surface, kept by path, size and file stamp so that
// a slide shown before paints at once and a replaced picture is read again at its next turn.
class PictureCache
{
public:
    // Keeps at least minimumBudgetBytes of pictures, and room for picturesKept pictures of the
    // surface's size, so a pass through the usual handful of backgrounds never decodes again.
    explicit PictureCache(qint64 minimumBudgetBytes = 64ll * 1024 * 1024, int picturesKept = 8);

    // Throws DbError: FileNotFound when there is no such file, InvalidPicture when it does
    // not decode or declares more pixels than a background may have.
    QImage load(const QString& path, const QSize& pixelSize);

private:
    struct Entry {
        QString path;
        QSize size;
        QDateTime modified;
        qint64 fileSize = 0;
        QImage image;
    };

    qint64 m_minimumBudget;
    int m_picturesKept;
    QList<Entry> m_entries; // most recently used first
};
