/*
 * Turns a slide's stored start, end and weekday texts into a schedule, tests a moment against it,
 * and writes it back as stored text or plain words. fromTexts checks the texts in order and
 * returns always() with a reason at the first problem. read() adds logging through one shared
 * NamedFailureLogs keyed by the slide's name and ID, and describe() joins describeDays and
 * describeTimes.
 */
#include "SlideSchedule.h"

#include "Clock.h"
#include "LoggedValue.h"
#include "Logging.h"
#include "NamedFailureLogs.h"
#include "SlideRecord.h"

#include <QRegularExpression>
#include <QStringList>

namespace
{
// Indexed by dayOfWeek - 1, Monday first.
const char* const dayNames[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};

QString timeText(int minutes)
{
    // Minutes become a zero-padded "HH:MM": 375 gives "06:15".
    return QStringLiteral("%1:%2")
        .arg(minutes / 60, 2, 10, QLatin1Char('0'))
        .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

QString joinedAsList(const QStringList& parts)
{
    // A single part stands alone and no parts give empty text; more parts join as "Mon, Wed and
    // Fri".
    if (parts.size() < 2)
        return parts.join(QString());
    return parts.mid(0, parts.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") +
           parts.last();
}

// The board re-reads its list at every pass: a slide's unreadable window is one repeating
// failure, whoever reads it.
void logReading(const SlideRecord& slide, const QString& problem)
{
    // Static, so every slide and every pass share one log; that sharing is how a failure is seen
    // to repeat across reads.
    static NamedFailureLogs logs(lcDb(), QStringLiteral("Slide %1 showing window"), Clock::wall());
    const QString name = QStringLiteral("\"%1\" (ID %2)")
                             .arg(LoggedValue::cut(slide.text(QStringLiteral("SlideName"))),
                                  slide.text(QStringLiteral("ID")));
    // A readable window is reported too, with empty text, rather than skipped.
    logs.report(name, problem.isEmpty()
                          ? QString()
                          : problem + QStringLiteral("; the slide shows at all times"));
}
} // namespace

int SlideSchedule::minutesOf(const QString& time)
{
    static const QRegularExpression form(QStringLiteral("^([01]?\\d|2[0-3]):([0-5]\\d)$"));
    const QRegularExpressionMatch match = form.match(time);
    // Hours 0–23 with one or two digits and minutes 00–59: "7:05" gives 425, while "24:00" and
    // "07:5" give noTime.
    return match.hasMatch() ? match.captured(1).toInt() * 60 + match.captured(2).toInt() : noTime;
}

SlideSchedule SlideSchedule::always(const QString& problem)
{
    SlideSchedule schedule;
    schedule.m_problem = problem;
    return schedule;
}

SlideSchedule SlideSchedule::fromTexts(const QString& start, const QString& end,
                                       const QString& weekdays)
{
    const QString startText = start.trimmed();
    const QString endText = end.trimmed();
    const QString daysText = weekdays.trimmed();
    SlideSchedule schedule;
    // An empty text means no limit. A text that does not parse also becomes noTime here, and the
    // checks below tell the two cases apart.
    schedule.m_start = startText.isEmpty() ? noTime : minutesOf(startText);
    schedule.m_end = endText.isEmpty() ? noTime : minutesOf(endText);
    if (!startText.isEmpty() && schedule.m_start == noTime)
        return always(QStringLiteral("the start time \"%1\" is not a time of day (HH:MM)")
                          .arg(LoggedValue::cut(startText)));
    if (!endText.isEmpty() && schedule.m_end == noTime)
        return always(QStringLiteral("the end time \"%1\" is not a time of day (HH:MM)")
                          .arg(LoggedValue::cut(endText)));
    // Only a set start can equal the end; two empty times are no problem.
    if (schedule.m_start != noTime && schedule.m_start == schedule.m_end)
        return always(QStringLiteral("the start and end times are the same (%1)")
                          .arg(timeText(schedule.m_start)));
    if (!daysText.isEmpty()) {
        static const QRegularExpression week(QStringLiteral("^[01]{7}$"));
        if (!week.match(daysText).hasMatch())
            return always(QStringLiteral("the weekdays \"%1\" are not seven 1s and 0s")
                              .arg(LoggedValue::cut(daysText)));
        // Character 1 is Monday: "0000011" sets the bits of days 6 and 7, Saturday and Sunday.
        schedule.m_days = 0;
        for (int day = 1; day <= 7; ++day) {
            if (daysText.at(day - 1) == QLatin1Char('1'))
                schedule.m_days |= dayBit(day);
        }
        // "0000000" would hide the slide on every day, so it is refused like an unreadable text.
        if (schedule.m_days == 0)
            return always(QStringLiteral("no weekday is on"));
    }
    return schedule;
}

SlideSchedule SlideSchedule::of(const SlideRecord& slide)
{
    return fromTexts(slide.text(QStringLiteral("SlideStartTime")),
                     slide.text(QStringLiteral("SlideEndTime")),
                     slide.text(QStringLiteral("SlideWeekdays")));
}

SlideSchedule SlideSchedule::read(const SlideRecord& slide)
{
    const SlideSchedule schedule = of(slide);
    logReading(slide, schedule.problem());
    return schedule;
}

bool SlideSchedule::showsAt(const SlideRecord& slide, const QDateTime& moment)
{
    return read(slide).showsAt(moment);
}

bool SlideSchedule::showsAt(const QDateTime& moment) const
{
    const QTime time = moment.time();
    const int now = time.hour() * 60 + time.minute();
    // An empty start is midnight, so an end of 11:00 alone runs 00:00–11:00; an end of 00:00 with
    // no start covers the whole day.
    const int start = m_start == noTime ? 0 : m_start;
    // An end of 00:00 is the coming midnight, as an empty end is.
    const int end = m_end == noTime || m_end == 0 ? minutesPerDay : m_end;
    QDate opened = moment.date();
    // For example, start 22:00 and end 02:00: at 01:00 now is 60, which is below the end, so the
    // previous day's weekday counts. At 12:00 now is below the start, which gives false. At 23:00
    // the slide shows under today's weekday.
    if (start < end) {
        if (now < start || now >= end)
            return false;
    } else if (now < end) {
        // Across midnight, after it: the window opened the day before.
        opened = opened.addDays(-1);
    } else if (now < start) {
        return false;
    }
    return isOn(opened.dayOfWeek());
}

QString SlideSchedule::startText() const
{
    return m_start == noTime ? QString() : timeText(m_start);
}

QString SlideSchedule::endText() const
{
    return m_end == noTime ? QString() : timeText(m_end);
}

QString SlideSchedule::weekdaysText() const
{
    // Every day is stored as empty, which is what fromTexts reads an empty text as.
    if (m_days == everyDay)
        return QString();
    QString text;
    for (int day = 1; day <= 7; ++day)
        text += isOn(day) ? QLatin1Char('1') : QLatin1Char('0');
    return text;
}

QString SlideSchedule::describe() const
{
    const QString times = describeTimes();
    // The days always come first; the times follow only when either is set.
    return times.isEmpty() ? describeDays() : describeDays() + QLatin1Char(' ') + times;
}

QString SlideSchedule::describeDays() const
{
    if (m_days == everyDay)
        return QStringLiteral("Every day");
    // Monday to Friday gets its own word instead of "Mon–Fri".
    if (weekdaysText() == QLatin1String("1111100"))
        return QStringLiteral("Weekdays");
    // Three or more days in a row read as a range: "Mon–Thu".
    QStringList parts;
    for (int day = 1; day <= 7; ++day) {
        if (!isOn(day))
            continue;
        int last = day;
        while (last < 7 && isOn(last + 1))
            ++last;
        // Two days in a row stay separate: Mon, Tue, Wed and Fri give "Mon–Wed and Fri", while Sat
        // and Sun give "Sat and Sun".
        if (last - day >= 2) {
            parts << QStringLiteral("%1–%2").arg(QLatin1String(dayNames[day - 1]),
                                                 QLatin1String(dayNames[last - 1]));
            // The loop's ++day then moves to the day after the range.
            day = last;
        } else {
            parts << QLatin1String(dayNames[day - 1]);
        }
    }
    return joinedAsList(parts);
}

QString SlideSchedule::describeTimes() const
{
    if (m_start == noTime && m_end == noTime)
        return QString();
    if (m_end == noTime)
        return QStringLiteral("from %1").arg(startText());
    if (m_start == noTime)
        return QStringLiteral("until %1").arg(endText());
    const QString window = QStringLiteral("%1–%2").arg(startText(), endText());
    // An end of 00:00 is the coming midnight, so "22:00–00:00" gets no note, while "22:00–02:00"
    // does.
    return m_end != 0 && m_end < m_start ? window + QStringLiteral(" (ends the next day)") : window;
}
