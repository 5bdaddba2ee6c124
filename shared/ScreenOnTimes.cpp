#include "ScreenOnTimes.h"

#include "LoggedValue.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>

namespace
{
const QStringList dayNames{QStringLiteral("Mon"), QStringLiteral("Tue"), QStringLiteral("Wed"),
                           QStringLiteral("Thu"), QStringLiteral("Fri"), QStringLiteral("Sat"),
                           QStringLiteral("Sun")};

// Monday is 1; 0 for a name that is no day.
int dayIndexOf(const QString& name)
{
    for (int day = 0; day < dayNames.size(); ++day) {
        if (name.trimmed().compare(dayNames.at(day), Qt::CaseInsensitive) == 0)
            return day + 1;
    }
    return 0;
}

QString notADay(const QString& name)
{
    return QStringLiteral("\"%1\" is not a day: use Mon, Tue, Wed, Thu, Fri, Sat or Sun")
        .arg(LoggedValue::cut(name.trimmed()));
}

// The days as SlideSchedule stores them, seven 1/0 with Monday first; or why they cannot be
// read, with an empty week.
QString readDays(const QString& text, QString& week)
{
    week = QStringLiteral("0000000");
    for (const QString& item : text.split(QLatin1Char(','))) {
        const QStringList ends = item.split(QLatin1Char('-'));
        const int first = dayIndexOf(ends.constFirst());
        const int last = dayIndexOf(ends.constLast());
        if (ends.size() > 2)
            return notADay(item);
        if (first == 0)
            return notADay(ends.constFirst());
        if (last == 0)
            return notADay(ends.constLast());
        // A range may wrap past Sunday: "Fri-Mon".
        for (int day = first;; day = day % 7 + 1) {
            week[day - 1] = QLatin1Char('1');
            if (day == last)
                break;
        }
    }
    return QString();
}
} // namespace

ScreenOnTimes ScreenOnTimes::unreadable(const QString& problem)
{
    ScreenOnTimes times;
    times.m_problem = problem;
    return times;
}

ScreenOnTimes ScreenOnTimes::parse(const QString& text)
{
    ScreenOnTimes times;
    for (const QString& entry : text.split(QLatin1Char(';'))) {
        if (entry.trimmed().isEmpty())
            continue;
        const QString problem = times.addEntry(entry.trimmed());
        if (!problem.isEmpty())
            return unreadable(
                QStringLiteral("In \"%1\": %2").arg(LoggedValue::cut(entry.trimmed()), problem));
    }
    return times;
}

QString ScreenOnTimes::addEntry(const QString& entry)
{
    // The window is the last word; the days before it, with or without blanks after commas.
    static const QRegularExpression form(QStringLiteral("^(?:(.*\\S)\\s+)?(\\S+)$"));
    static const QRegularExpression window(QStringLiteral("^([^-]*)-([^-]*)$"));
    const QRegularExpressionMatch parts = form.match(entry);
    const QRegularExpressionMatch times = window.match(parts.captured(2));
    if (!times.hasMatch() || !parts.captured(2).contains(QLatin1Char(':')))
        return QStringLiteral("no opening hours (HH:MM-HH:MM) after the days");
    QString week;
    if (parts.captured(1).isEmpty())
        week = QStringLiteral("1111111");
    else if (const QString problem = readDays(parts.captured(1).remove(QLatin1Char(' ')), week);
             !problem.isEmpty())
        return problem;
    // Read as a slide's window is, for the same words about a time that is wrong.
    const SlideSchedule schedule =
        SlideSchedule::fromTexts(times.captured(1), times.captured(2), week);
    if (!schedule.problem().isEmpty())
        return schedule.problem();
    if (schedule.startText().isEmpty() || schedule.endText().isEmpty())
        return QStringLiteral("the opening hours need a start and an end (HH:MM-HH:MM)");
    m_windows.push_back(schedule);
    return QString();
}

bool ScreenOnTimes::isOnAt(const QDateTime& moment) const
{
    if (isAlwaysOn())
        return true;
    return std::any_of(m_windows.begin(), m_windows.end(),
                       [&](const SlideSchedule& window) { return window.showsAt(moment); });
}

std::vector<int> ScreenOnTimes::turningMinutes() const
{
    // Midnight too: a window's day ends there.
    std::vector<int> minutes{0};
    for (const SlideSchedule& window : m_windows) {
        minutes.push_back(SlideSchedule::minutesOf(window.startText()));
        minutes.push_back(SlideSchedule::minutesOf(window.endText()));
    }
    std::sort(minutes.begin(), minutes.end());
    minutes.erase(std::unique(minutes.begin(), minutes.end()), minutes.end());
    return minutes;
}

QDateTime ScreenOnTimes::nextChangeAfter(const QDateTime& moment) const
{
    if (isAlwaysOn())
        return QDateTime();
    // The answer changes only at a window's start or end: the first of those, over a week and
    // a day, at which it differs from now.
    const bool onNow = isOnAt(moment);
    const std::vector<int> minutes = turningMinutes();
    for (int day = 0; day <= 8; ++day) {
        const QDate date = moment.date().addDays(day);
        for (const int minute : minutes) {
            const QDateTime turn(date, QTime(minute / 60, minute % 60));
            if (turn > moment && isOnAt(turn) != onNow)
                return turn;
        }
    }
    return QDateTime();
}

QString ScreenOnTimes::describe() const
{
    if (isAlwaysOn())
        return QStringLiteral("Always on");
    QStringList windows;
    for (const SlideSchedule& window : m_windows)
        windows << window.describe();
    return windows.join(QStringLiteral(", ")) +
           QStringLiteral("; the screen is off at other times");
}
