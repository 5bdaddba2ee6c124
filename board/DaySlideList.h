#pragma once

#include "ReaderRecordset.h"
#include "WallClockPosition.h"

#include <QDateTime>
#include <QList>
#include <memory>
#include <optional>

class BoardDatabase;

// The day's slide list as the board walks it: forward, one slide at a time, knowing how far
// it went, and each slide's time for placing the list on the wall clock.
class DaySlideList
{
public:
    // The slides showing at moment, of one board's copy when boardName is given; throws DbError.
    DaySlideList(BoardDatabase& db, const QDateTime& moment,
                 const std::optional<QString>& boardName);

    bool isEof() const { return m_list->isEof(); }
    const SlideRecord& current() const { return m_list->current(); }
    // Throws DbError(NoCurrentRow) when already past the last slide.
    void moveNext();
    // Walks on to the slide at index, or to the end.
    void walkTo(int index);
    // On the wall clock: walks on to the slide due at moment, and says until when it is due.
    WallClockPosition::Slot placeAt(const QDateTime& moment);
    // As placeAt: the slide due at moment, none for an empty list or one that cannot be read
    // (a fresh start then says why).
    std::optional<SlideRecord> dueAt(const QDateTime& moment);
    // On the wall clock: walks on to the slide due at from, or to the end when that one is not
    // ahead (the pass is over). Throws DbError(NoCurrentRow) when already past the last slide.
    void stepOnWall(const QDateTime& from);
    // Walks past the slide that was shown, as far as the list's order puts it; that slide as the
    // list reads it now, or none when it is gone.
    std::optional<SlideRecord> seekPast(const SlideRecord& shown);
    // Each slide's time as the board shows it, in the list's order; read at the first call.
    const QList<int>& slideMs();

private:
    std::unique_ptr<ReaderRecordset> open() const;

    BoardDatabase& m_db;
    QDateTime m_moment;
    std::optional<QString> m_boardName;
    std::unique_ptr<ReaderRecordset> m_list;
    int m_index = 0;
    std::optional<QList<int>> m_slideMs;
};
