#pragma once

#include <QDateTime>
#include <QString>

class SlideRecord;

// When in the day and the week a slide shows, as stored in SlideStartTime and SlideEndTime
// ("HH:MM", empty = from or until midnight) and SlideWeekdays (seven 1/0, Monday first, empty
// = every day). A slide shows while start <= now < end; an end before the start runs across
// midnight, and the weekday that counts is the one on which the window opened.
// Stored texts it cannot read, a start equal to the end, and a week without a day all read as
// "always", so a slide is never hidden by a value written elsewhere; problem() says why.
class SlideSchedule
{
public:
    // Always: no time window, every day.
    SlideSchedule() = default;
    static SlideSchedule fromTexts(const QString& start, const QString& end,
                                   const QString& weekdays);
    static SlideSchedule of(const SlideRecord& slide);
    // As of(), and a stored window that cannot be read is logged, at most once a minute for
    // each slide while it stays so: the board reads its list again at every pass.
    static SlideSchedule read(const SlideRecord& slide);
    // Whether the slide shows at that moment, by its stored window, read as read() does.
    static bool showsAt(const SlideRecord& slide, const QDateTime& moment);
    // Minutes since midnight of "H:MM" or "HH:MM", or -1 for anything else.
    static int minutesOf(const QString& time);

    bool showsAt(const QDateTime& moment) const;
    // In plain words: "Every day", "Weekdays 06:00–11:00", "Sat and Sun from 10:00".
    QString describe() const;
    // Why the texts were read as "always"; empty when they were read as written.
    const QString& problem() const { return m_problem; }

    // The stored forms: times as "HH:MM", the week as seven 1/0; empty where unlimited.
    QString startText() const;
    QString endText() const;
    QString weekdaysText() const;
    // Monday is 1, as QDate::dayOfWeek counts.
    bool isOn(int dayOfWeek) const { return m_days & dayBit(dayOfWeek); }

private:
    static constexpr int noTime = -1;
    static constexpr int minutesPerDay = 24 * 60;
    static constexpr unsigned everyDay = 0x7f;
    static unsigned dayBit(int dayOfWeek) { return 1u << (dayOfWeek - 1); }

    static SlideSchedule always(const QString& problem);
    QString describeDays() const;
    QString describeTimes() const;

    // Minutes since midnight, or noTime.
    int m_start = noTime;
    int m_end = noTime;
    unsigned m_days = everyDay;
    QString m_problem;
};
