/*
 * Gathers a board's heartbeat on request from the slide cycle, the drawn surface, the window's
 * screen and the clock. snapshot() turns the cycle's outcome and the optional announcement source
 * into state words and adds the identity, screen size, recent warning and a thumbnail of the
 * surface.
 */
#include "BoardReport.h"

#include "BoardThumbnail.h"
#include "Clock.h"
#include "LastWarning.h"
#include "SlideCycle.h"
#include "SlideSurface.h"

#include <QScreen>
#include <QSysInfo>
#include <QWidget>

BoardReport::BoardReport(const QString& boardName, SlideCycle& cycle, SlideSurface& surface,
                         const QWidget& window, const Clock& clock)
    : m_boardName(boardName), m_cycle(cycle), m_surface(surface), m_window(window), m_clock(clock),
      m_startedAt(clock.now())
{
    LastWarning::install();
}

QString BoardReport::stateWords(std::optional<DrawnSlide::Outcome> shown, const QString& cause,
                                bool announcement)
{
    // An announcement outranks every slide outcome; no outcome and BackgroundOnly read alike.
    if (announcement)
        return QStringLiteral("Announcement");
    if (!shown || *shown == DrawnSlide::Outcome::BackgroundOnly)
        return QStringLiteral("Nothing to show now");
    if (*shown == DrawnSlide::Outcome::NothingToShow)
        return QStringLiteral("Default picture: %1").arg(cause);
    return QStringLiteral("Showing slides");
}

BoardHeartbeat BoardReport::snapshot()
{
    BoardHeartbeat heartbeat;
    heartbeat.name = m_boardName;
    heartbeat.host = QSysInfo::machineHostName();
    heartbeat.programVersion = QStringLiteral(BREVIX_VERSION);
    heartbeat.lastSeen = m_clock.now();
    heartbeat.shownSlide = m_cycle.shownSlideName();
    heartbeat.state = stateWords(m_cycle.shownOutcome(), m_cycle.shownFallbackCause(),
                                 m_announcement && m_announcement());
    heartbeat.startedAt = m_startedAt;
    const QScreen* screen = m_window.screen();
    // Physical pixels: a screen of 1920x1080 at ratio 1.5 reports 2880x1620. Without a screen,
    // QSize() gives -1x-1.
    const QSize size = screen ? screen->size() * screen->devicePixelRatio() : QSize();
    heartbeat.screenSize = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
    heartbeat.lastWarning =
        LastWarning::line(QDateTime::currentDateTimeUtc().addSecs(-warningShownSeconds));
    heartbeat.thumbnail = thumbnail();
    return heartbeat;
}

QByteArray BoardReport::thumbnail() const
{
    // Empty when the surface holds no pixels yet.
    return m_surface.hasPixels() ? BoardThumbnail::fromPicture(m_surface.composed()) : QByteArray();
}
