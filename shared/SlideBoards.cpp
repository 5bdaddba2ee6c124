/*
 * Parses a slide's stored board list and says whether it takes in a board, trimming names and
 * comparing without regard to case; showsOn reads the list from the slide's boards column and
 * passes it to includes.
 */
#include "SlideBoards.h"

#include "BoardSchema.h"
#include "SlideRecord.h"

namespace SlideBoards
{

QStringList namesIn(const QString& stored)
{
    QStringList names;
    for (const QString& name : stored.split(QLatin1Char(','))) {
        if (const QString trimmed = name.trimmed(); !trimmed.isEmpty())
            names << trimmed;
    }
    return names;
}

bool showsOn(const SlideRecord& slide, const QString& board)
{
    return includes(slide.text(BoardSchema::boardsColumn()), board);
}

bool includes(const QString& stored, const QString& board)
{
    const QStringList names = namesIn(stored);
    // A list with no names, such as " , ", means every board, so includes returns true for any
    // board.
    return names.isEmpty() || names.contains(board.trimmed(), Qt::CaseInsensitive);
}

bool sameBoard(const QString& one, const QString& other)
{
    return one.trimmed().compare(other.trimmed(), Qt::CaseInsensitive) == 0;
}

} // namespace SlideBoards
