#pragma once

#include "BoardHeartbeats.h"
#include "SlideDrawer.h"

#include <QDateTime>
#include <functional>
#include <optional>

class Clock;
class QWidget;
class SlideCycle;
class SlideSurface;

// What a board says of itself with each heartbeat, gathered on the GUI thread: its state in
// words, what it shows (a thumbnail of its own drawn picture, never a screen grab), since
// when it runs, its program version, screen size and last warning.
class BoardReport
{
public:
    // A warning is reported this long after it was logged, then the board reads as fine again.
    static constexpr int warningShownSeconds = 15 * 60;

    // The window gives the screen; all must outlive the report.
    BoardReport(const QString& boardName, SlideCycle& cycle, SlideSurface& surface,
                const QWidget& window, const Clock& clock);

    // Whether an announcement is on screen in place of the slides; none by default.
    void setAnnouncementSource(std::function<bool()> source) { m_announcement = std::move(source); }

    // "Showing slides", "Default picture: <why>", "Nothing to show now" or "Announcement".
    static QString stateWords(std::optional<DrawnSlide::Outcome> shown, const QString& cause,
                              bool announcement);

    // The heartbeat as of now, thumbnail included.
    BoardHeartbeat snapshot();

private:
    QByteArray thumbnail() const;

    QString m_boardName;
    SlideCycle& m_cycle;
    SlideSurface& m_surface;
    const QWidget& m_window;
    const Clock& m_clock;
    QDateTime m_startedAt;
    std::function<bool()> m_announcement;
};
