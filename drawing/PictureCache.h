#pragma once

#include "JpegDecoder.h"

#include <QDateTime>
#include <QImage>
#include <QList>
#include <QSet>

// Decoded pictures, already scaled to the surface, kept by path, size and file stamp so that
// a slide shown after one on the same background paints without decoding again, and a replaced
// picture is read again at its next turn. Bounded by bytes, the least recently used out first.
// A JPEG file cut short is painted as far as it decodes and logged once. Used by one thread at
// a time.
class PictureCache
{
public:
    // Until a budget is set, the cache keeps one picture of the size last asked for. The board
    // prepares each slide ahead, off the slide change, so a decode costs time nobody waits for,
    // while each picture kept costs as much memory as a whole surface: one keeps the background
    // that slides in a row share, and the fallback picture, without decoding them again.
    PictureCache() = default;

    // Throws DbError: FileNotFound when there is no such file, InvalidPicture when it does
    // not decode or declares more pixels than a background may have. A picture larger than
    // the budget is returned but not kept.
    QImage load(const QString& path, const QSize& pixelSize);
    // The same picture over every pixel of canvas, a detached Format_RGB32 image; a JPEG file
    // of the canvas's own size decodes straight into it, with no picture in between. Throws
    // as load() does, and then canvas may hold anything.
    void paint(const QString& path, QImage& canvas);

    // Zero keeps nothing; below zero, back to one picture of the size last asked for.
    void setBudgetBytes(qint64 bytes) { m_fixedBudget = bytes; }
    qint64 budgetBytes() const;
    qint64 bytesHeld() const;

private:
    struct Stamp {
        QDateTime modified;
        qint64 fileSize = 0;
    };
    struct Entry {
        QString path;
        QSize size;
        Stamp stamp;
        QImage image;
    };

    // The kept picture, or null; then a new one of that size is to be kept when keep is set,
    // and there is room for it.
    QImage lookUp(const QString& path, const QSize& pixelSize, Stamp& stamp, bool& keep);
    QImage decode(const QString& path, const Stamp& stamp, const QByteArray& data,
                  const QSize& pixelSize);
    // Logs what the JPEG decoder found damaged, once for each version of a file: a damaged
    // picture shown all day would otherwise say so at every turn of its slide.
    void logDamage(const QString& path, const Stamp& stamp);
    void makeRoom(qint64 bytes);

    qint64 m_fixedBudget = -1;
    QSize m_lastSize;
    QList<Entry> m_entries; // most recently used first
    JpegDecoder m_jpeg;
    QSet<QString> m_damageLogged;
};
