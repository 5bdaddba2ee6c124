/*
 * Shows one announcement in front of the slides, read from the board's local database on a
 * one-second poll and at once on check(). poll() reads through readCurrent(), hands what it finds
 * to show(), and takes the shown one down when the database names none. show() arms a precise
 * single-shot timer for the announcement's end, and endDue() takes it down and polls again.
 * render() draws lazily into m_surface through the SlideDrawer and keeps those pixels until the
 * content, rotation, size or pixel ratio changes. The started, changed and ended signals tell the
 * window when to repaint.
 */
#include "AnnouncementShow.h"

#include "BoardDatabase.h"
#include "BoardSchema.h"
#include "BrevixConfig.h"
#include "Clock.h"
#include "DbError.h"
#include "LoggedValue.h"
#include "Logging.h"
#include "OfflineCopy.h"

#include <QFileInfo>
#include <QPainter>
#include <algorithm>
#include <climits>

namespace
{
// The board waits only briefly for another program's lock: the next poll comes soon.
constexpr int busyTimeoutMs = 200;

// Lets show() ignore a poll that reads the same announcement again each second, so nothing is
// redrawn or signalled; a difference in any field compared here counts as a change.
bool sameContent(const Announcement& one, const Announcement& other)
{
    return one.id == other.id && one.header == other.header && one.text == other.text &&
           one.endsAt == other.endsAt && one.fontColor == other.fontColor &&
           one.backColor == other.backColor && one.picture == other.picture;
}

// The log's label: the header, or the text when the header is empty, then the id; a header Sale
// with id 12 gives "Sale" (12).
QString described(const Announcement& announcement)
{
    return QStringLiteral("\"%1\" (%2)")
        .arg(LoggedValue::cut(announcement.header.isEmpty() ? announcement.text
                                                            : announcement.header))
        .arg(announcement.id);
}
} // namespace

AnnouncementShow::AnnouncementShow(const InstallFolder& folder, const QString& boardName,
                                   const Clock& clock, QObject* parent)
    : QObject(parent), m_folder(folder), m_boardName(boardName), m_clock(clock),
      m_readLog(lcBoard(), QStringLiteral("Reading the announcements"), clock),
      m_drawer(folder, clock)
{
    m_poll.setInterval(pollIntervalMs);
    connect(&m_poll, &QTimer::timeout, this, &AnnouncementShow::poll);
    // Precise, so the announcement comes down close to its end rather than within coarse timer
    // slack.
    m_end.setSingleShot(true);
    m_end.setTimerType(Qt::PreciseTimer);
    connect(&m_end, &QTimer::timeout, this, &AnnouncementShow::endDue);
}

AnnouncementShow::~AnnouncementShow() = default;

void AnnouncementShow::start()
{
    m_poll.start();
    // An announcement present at start shows at once rather than a second later.
    poll();
}

void AnnouncementShow::check()
{
    // Dropping the connection makes readCurrent open the file again, so a copy replaced on disk is
    // read rather than the old one.
    m_db.reset();
    poll();
}

void AnnouncementShow::poll()
{
    bool readable = false;
    const std::optional<Announcement> current = readCurrent(readable);
    // An unreadable database leaves what is shown up until its end.
    if (!readable)
        return;
    // Three cases: an announcement goes to show(), which ignores one unchanged; none while one is
    // shown takes it down; none while none is shown does nothing.
    if (current)
        show(*current);
    else if (m_shown)
        takeDown(QStringLiteral("cleared"));
}

// readable is false when there is no file, when a chain's file is not yet a copy, or on a DbError.
// It is true after any successful query, even one that finds no announcement.
std::optional<Announcement> AnnouncementShow::readCurrent(bool& readable)
{
    // No file yet (a board in a chain before its first copy): nothing to read, and the
    // cycle already says why the board waits.
    if (!m_db && !QFileInfo::exists(m_folder.databaseFile())) {
        readable = false;
        return std::nullopt;
    }
    try {
        if (!m_db) {
            auto db = BoardDatabase::openFile(m_folder.databaseFile(),
                                              BoardSchema::databasePassword(), busyTimeoutMs);
            // In a chain only what came from the server shows, never the install folder's own
            // file; asked once a connection, as a copy once made stays one.
            if (m_folder.config().engine() == BrevixConfig::Engine::PostgreSql &&
                !OfflineCopy::holdsCopy(*db)) {
                // m_db stays empty, so every later poll opens the file and asks again until the
                // copy has arrived.
                readable = false;
                return std::nullopt;
            }
            m_db = std::move(db);
        }
        std::optional<Announcement> current =
            Announcements::shownOn(*m_db, m_boardName, m_clock.now());
        m_readLog.cleared();
        readable = true;
        return current;
    } catch (const DbError& error) {
        // The broken connection is dropped, so the next poll opens a fresh one.
        m_db.reset();
        m_readLog.failed(error.describe());
        readable = false;
        return std::nullopt;
    }
}

void AnnouncementShow::show(const Announcement& announcement)
{
    if (m_shown && sameContent(*m_shown, announcement))
        return;
    // Taken before m_shown is overwritten, to choose between started() and changed().
    const bool first = !m_shown;
    m_shown = announcement;
    // Forces render() to draw the new content instead of reusing the old surface.
    m_drawn = false;
    armEnd();
    qCInfo(lcBoard).noquote() << "Announcement" << described(announcement) << "shown until"
                              << announcement.endsAt.toLocalTime().toString(Qt::ISODate);
    if (first)
        emit started();
    else
        emit changed();
}

void AnnouncementShow::takeDown(const QString& why)
{
    qCInfo(lcBoard).noquote() << "Announcement" << described(*m_shown) << why
                              << "- the slides go on";
    m_shown.reset();
    m_end.stop();
    // Frees the drawn pixels while no announcement is shown.
    m_surface = SlideSurface();
    m_drawn = false;
    emit ended();
}

void AnnouncementShow::armEnd()
{
    const qint64 left = m_clock.now().msecsTo(m_shown->endsAt);
    // An end already past clamps to 0 and fires at once. One beyond INT_MAX milliseconds (about
    // 24.8 days) waits that long, and endDue finds it not yet Ended and arms again.
    m_end.start(int(std::clamp<qint64>(left, 0, INT_MAX)));
}

void AnnouncementShow::endDue()
{
    if (!m_shown)
        return;
    if (m_shown->stateAt(m_clock.now()) != Announcement::State::Ended) {
        armEnd(); // the clock was set back meanwhile
        return;
    }
    takeDown(QStringLiteral("ended"));
    // Another may stand behind it.
    poll();
}

void AnnouncementShow::draw(const QSize& size, qreal devicePixelRatio)
{
    SlideRequest request;
    // Needs an announcement shown; render() checks before calling.
    request.slide = m_shown->asSlide();
    request.moment = m_clock.now();
    request.size = size;
    request.devicePixelRatio = devicePixelRatio;
    request.rotation = m_rotation;
    // The announcement's back colour is passed only when it has no picture.
    if (m_shown->picture.isEmpty())
        request.backColor = m_shown->backColor;
    DrawnSlide drawn = m_drawer.draw(request);
    if (drawn.error)
        qCWarning(lcBoard).noquote()
            << "Announcement" << described(*m_shown) << "drawn in part:" << drawn.error->describe();
    // A partly drawn surface is still used; the error was logged just above.
    m_surface = std::move(drawn.surface);
    m_drawn = true;
}

void AnnouncementShow::setRotation(int degrees)
{
    if (degrees == m_rotation)
        return;
    m_rotation = degrees;
    // The next render() draws at the new turn.
    m_drawn = false;
    if (m_shown)
        emit changed();
}

void AnnouncementShow::render(QPainter& painter, const QSize& size, qreal devicePixelRatio)
{
    if (!m_shown)
        return;
    // Drawn again after a change, or when the window's size or pixel ratio differs from the
    // surface's.
    if (!m_drawn || m_surface.size() != size || m_surface.devicePixelRatio() != devicePixelRatio)
        draw(size, devicePixelRatio);
    m_surface.render(painter, QRectF(QPointF(0, 0), QSizeF(size)));
}
