#pragma once

#include <QString>
#include <QStringList>

class SlideRecord;

// Which boards show a slide, as stored in SlideBoards: empty for every board, else board names
// separated by commas, compared without regard to case and to blanks around them.
namespace SlideBoards
{

QStringList namesIn(const QString& stored);
bool showsOn(const SlideRecord& slide, const QString& board);
// Whether a list stored that way takes in the board.
bool includes(const QString& stored, const QString& board);
// Whether two board names name the same board.
bool sameBoard(const QString& one, const QString& other);

} // namespace SlideBoards
