#include "DaySlideList.h"

#include "BoardQueries.h"
#include "DbError.h"
#include "SlideCycle.h"
#include "SlideDrawer.h"

#include <limits>

DaySlideList::DaySlideList(BoardDatabase& db, const QDateTime& moment,
                           const std::optional<QString>& boardName)
    : m_db(db), m_moment(moment), m_boardName(boardName), m_list(open())
{
}

std::unique_ptr<ReaderRecordset> DaySlideList::open() const
{
    return m_boardName ? BoardQueries::openDaySlides(m_db, m_moment, *m_boardName)
                       : BoardQueries::openDaySlides(m_db, m_moment);
}

void DaySlideList::moveNext()
{
    m_list->moveNext();
    ++m_index;
}

void DaySlideList::walkTo(int index)
{
    while (m_index < index && !isEof())
        moveNext();
}

WallClockPosition::Slot DaySlideList::placeAt(const QDateTime& moment)
{
    const WallClockPosition::Slot slot = WallClockPosition::at(slideMs(), moment);
    walkTo(slot.index);
    return slot;
}

std::optional<SlideRecord> DaySlideList::dueAt(const QDateTime& moment)
{
    try {
        if (!isEof() && placeAt(moment).index >= 0 && !isEof())
            return current();
    } catch (const DbError&) {
    }
    return std::nullopt;
}

void DaySlideList::stepOnWall(const QDateTime& from)
{
    // As moveNext: a list that ran empty at its reload ends in the fallback, not in a hold.
    if (isEof())
        throw DbError::noCurrentRow();
    const int due = WallClockPosition::at(slideMs(), from).index;
    walkTo(due > m_index ? due : std::numeric_limits<int>::max());
}

const QList<int>& DaySlideList::slideMs()
{
    if (m_slideMs)
        return *m_slideMs;
    // The same list read once more by a cursor of its own, so the walk keeps its place.
    QList<int> times;
    for (const auto list = open(); !list->isEof(); list->moveNext()) {
        QStringList findings;
        try {
            times << SlideDrawer::intervalMsOf(list->current(), findings);
        } catch (const DbError&) {
            // Its drawing fails and says why; until then it holds the fallback's time.
            times << SlideCycle::retryInterval;
        }
    }
    m_slideMs = times;
    return *m_slideMs;
}

namespace
{
// The list's order: names with ASCII letters compared without regard to case, then the ID.
bool sortsAfter(const SlideRecord& row, const SlideRecord& shown)
{
    const auto folded = [](const SlideRecord& slide) {
        QString name = slide.text(QStringLiteral("SlideName"));
        for (QChar& c : name) {
            if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
                c = QChar(c.unicode() + ('a' - 'A'));
        }
        return name;
    };
    const int byName = QString::compare(folded(row), folded(shown), Qt::CaseSensitive);
    if (byName != 0)
        return byName > 0;
    return row.text(QStringLiteral("ID")).toLongLong() >
           shown.text(QStringLiteral("ID")).toLongLong();
}
} // namespace

std::optional<SlideRecord> DaySlideList::seekPast(const SlideRecord& shown)
{
    const QString id = shown.text(QStringLiteral("ID"));
    std::optional<SlideRecord> found;
    while (!isEof()) {
        const SlideRecord& row = current();
        if (row.text(QStringLiteral("ID")) == id)
            found = row;
        else if (sortsAfter(row, shown))
            break;
        moveNext();
    }
    return found;
}
