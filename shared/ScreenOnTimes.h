#pragma once

#include "SlideSchedule.h"

#include <QDateTime>
#include <QString>
#include <vector>

// The hours the board's screen is on (setting ScreenOnTimes), written as entries of days and
// a time window, separated by semicolons: "Mon-Fri 06:00-22:00; Sat,Sun 08:00-20:00". Days are
// Mon..Sun, single, in ranges or in comma lists, and may be left out for every day. As for a
// slide's window, an end before the start runs past midnight and belongs to the day it opened.
// Empty text means always on; so does text it cannot read, and problem() says why.
class ScreenOnTimes
{
public:
    static ScreenOnTimes parse(const QString& text);

    bool isAlwaysOn() const { return m_windows.empty(); }
    bool isOnAt(const QDateTime& moment) const;
    // The first moment after the given one at which isOnAt() answers otherwise; invalid when
    // the answer never changes.
    QDateTime nextChangeAfter(const QDateTime& moment) const;
    // "Weekdays 06:00–22:00, Sat and Sun 08:00–20:00; the screen is off at other times".
    QString describe() const;
    // Why the text was read as always on; empty when it was read as written.
    const QString& problem() const { return m_problem; }

private:
    static ScreenOnTimes unreadable(const QString& problem);
    // Adds the entry's window; the reason it cannot be read otherwise.
    QString addEntry(const QString& entry);
    // Minutes since midnight at which some window opens or closes.
    std::vector<int> turningMinutes() const;

    std::vector<SlideSchedule> m_windows;
    QString m_problem;
};
