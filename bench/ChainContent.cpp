/*
 * Fills a new database on the server for the chain benchmark. It adds a Properties row, ten slides
 * with an empty board list and forty slides whose SlideBoards each name five boards, all with the
 * same menu content.
 */
#include "ChainContent.h"

#include "BoardDatabase.h"
#include "ServerAddress.h"

#include <QStringList>

namespace
{
constexpr int slidesForEveryBoard = 10;
constexpr int slidesNamingBoards = 40;

// The boards that slide k of those naming boards lists: every fortieth, five in all.
QString boardsOfSlide(int k)
{
    QStringList names;
    // Slide k lists boards k, k+40, k+80, k+120 and k+160. For example, slide 3 names Board 004,
    // Board 044 and so on up to Board 164, so each of the 200 boards is named by exactly one
    // slide.
    for (int board = k; board < ChainContent::boardCount; board += slidesNamingBoards)
        names << ChainContent::boardName(board);
    return names.join(QLatin1Char(','));
}

void addSlide(BoardDatabase& db, const QString& name, const QString& boards)
{
    db.run(QStringLiteral(
               "INSERT INTO BoardSlides (SlideName, SlideType, SlideSpeed, SlideFontColor, "
               "SlideBackGroundImage, CompanyNameHeaderText, CompanyNameHeaderFontName, "
               "CompanyNameHeaderFontSize, Section1HeaderText, Section1BodyText, "
               "SlideHasDateOnlyDate, ShowDateTime, ShowCurrentTemp, SlideBoards) "
               "VALUES (?, 'Single', '2', '16777215', 'Red.jpg', 'Daily menu', 'DejaVu Sans', "
               "'20', 'Soups', 'Tomato, lentil, onion', 0, 0, 0, ?)"),
           {name, boards});
}
} // namespace

namespace ChainContent
{

QString boardName(int board)
{
    // Names are counted from 1 and padded to three digits: board 0 is "Board 001" and board 199 is
    // "Board 200".
    return QStringLiteral("Board %1").arg(board + 1, 3, 10, QLatin1Char('0'));
}

void fill(const ServerAddress& server)
{
    const auto db = BoardDatabase::createOnServer(server);
    db->run(QStringLiteral("INSERT INTO Properties (StartScreenPosition, ZipCode, UseLogInOption) "
                           "VALUES ('default', '14588', 'no')"));
    for (int k = 0; k < slidesForEveryBoard; ++k)
        addSlide(*db, QStringLiteral("Every board %1").arg(k + 1), QString());
    for (int k = 0; k < slidesNamingBoards; ++k)
        addSlide(*db, QStringLiteral("Some boards %1").arg(k + 1), boardsOfSlide(k));
}

} // namespace ChainContent
