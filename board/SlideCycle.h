#pragma once

#include "BoardState.h"
#include "ClockWatch.h"
#include "DaySlideList.h"
#include "InstallFolder.h"
#include "NamedFailureLogs.h"
#include "RepeatingFailureLog.h"
#include "SlideClockSetting.h"
#include "SlideJobs.h"
#include "SlidePictures.h"
#include "SlidePreparer.h"

#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

class BoardDatabase;
class Clock;
class DbError;
class SlideRecord;
class SlideSurface;

// The board's slide cycle: shows the current slide of the day's list for its own number of
// seconds on Timer2, reloads the list after the last slide, and falls back to the default
// picture, retrying every 10 seconds, when there is nothing to show.
//
// While a slide stands the next one is drawn ahead on the preparer's thread, the list reload
// after the last slide included; the tick only puts the drawn picture on the surface and then
// steps the list. A picture not ready at the tick keeps the current slide up until it is.
//
// The slide on screen also changes at the moments that change what it says: it leaves when
// its time window closes, is drawn again when a planned price of an item it shows comes into
// force, and the new day's list starts at midnight. With the setting SlideClock on Wall the
// slide changes follow the wall clock (see WallClockPosition) rather than each slide's start.
class SlideCycle : public QObject
{
    Q_OBJECT
public:
    static constexpr int retryInterval = 10000;
    // The board waits only briefly for another program's lock on the database: a locked file
    // puts the fallback picture on screen at once, and the retries take it up again.
    static constexpr int busyTimeoutMs = 200;
    // The next slide is drawn this long before its tick, not as soon as the one before it is
    // up: the tick then copies a picture that is still in the processor's caches. Memory left
    // alone for seconds is slow to read back, the more so on a virtual machine whose host takes
    // idle memory back, and a screenful of it read at every tick cost more than drawing did.
    static constexpr int preparationLeadMs = 400;

    SlideCycle(const InstallFolder& folder, SlideSurface& surface, const Clock& clock,
               QObject* parent = nullptr);
    ~SlideCycle() override;

    // On a server the board reads its local copy, the named board's slides only; see BoardSync.
    void readOfflineCopyOf(const QString& boardName)
    {
        m_offlineBoard = boardName;
        m_jobs.setBoardName(boardName);
    }
    // Opens the connection; throws DbError.
    void openConnection();
    // Opens the day's slide list on the open connection; throws DbError.
    void openDaySlides();
    // Reads the setting SlideClock on the open connection; without one it stays as it was.
    void readSlideClock();
    BoardDatabase* database() { return m_db.get(); }
    // Logs a failure of the window's load step that leaves the board on its fallback picture,
    // as the same condition the cycle's own retries then report.
    void logLoadFailure(const QString& routine, const DbError& error);

    // The temperature for slides that show it, read when a slide is asked for; never waits.
    void setTemperatureSource(std::function<QString()> source)
    {
        m_jobs.setTemperatureSource(std::move(source));
    }
    // Called after every list reload (settings read again), also one that could not open it.
    void setReloadListener(std::function<void()> listener) { m_reloaded = std::move(listener); }

    // Shows the current slide of the list as soon as it is drawn.
    void fncLoadBoard();
    // Replaces connection and list by fresh ones for the current moment; throws DbError.
    void fncReopenRecordSet();
    // The surface has a new size: what it shows is drawn again at that size before this
    // returns, and the slide prepared ahead is drawn again too.
    void resizeSurface(const QSize& size, qreal devicePixelRatio);
    // The screen is turned by degrees (0, 90, 180 or 270): what it shows is drawn again so
    // before this returns, and the slide prepared ahead is drawn again too.
    void setRotation(int degrees);
    // The picture on screen, the canvas of the next, and the one leaving in a transition.
    SlidePictures& pictures() { return m_pictures; }

    // What stands in front of the slides; each lets them go on its own.
    enum class Pause { Announcement = 1, Sleep = 2 };
    // The slide on screen waits while anything stands in front of it.
    void pause(Pause why);
    // Once nothing else stands in front: a slide that came due meanwhile shows at once, on the
    // wall clock the slide due now; otherwise the one on screen stands its whole time again.
    void resume(Pause why);
    bool isPaused() const { return m_pauses != 0; }
    // After a long pause (the screen slept): the list is read fresh and the slide due now shows
    // at once, or as soon as nothing else stands in front.
    void startOver();

    // Printed over the fallback picture until a slide shows: why there is none, for a board
    // whose owner would otherwise see only the picture.
    void setFallbackMessage(const QString& message) { m_jobs.setFallbackMessage(message); }

    // Below zero, the next slide is drawn as soon as the one before it is up.
    void setPreparationLead(int ms) { m_preparationLead = ms; }

    QTimer& timer2() { return m_timer2; }
    // Tells of the wall clock jumping, for whatever else is timed by it.
    ClockWatch& clockWatch() { return m_clockWatch; }
    BoardState& state() { return m_state; }
    // The name of the slide on screen; empty for none or the fallback picture.
    QString shownSlideName() const;
    // What the screen shows: nothing yet (no value), a slide, or the fallback picture and why.
    std::optional<DrawnSlide::Outcome> shownOutcome() const { return m_shownOutcome; }
    QString shownFallbackCause() const { return m_shown ? m_shown->fallbackCause : QString(); }
    // A picture is being drawn, or one waits for its tick.
    bool isPreparing() const { return m_preparer.isBusy(); }
    bool hasNextReady() const { return m_ready.has_value(); }

signals:
    // The surface holds a new picture.
    void surfaceChanged();

public slots:
    void timer2Tick();
    // The database the board reads changed. The list is read again at once and the cycle goes
    // on from the slide after the one on screen by name; that slide is drawn again as it now
    // reads (its prices too), or passed over at once when it is gone. On the fallback picture
    // the list is tried again at once.
    void contentChanged();

private:
    struct Next {
        SlideJob job;
        // The list was read again for it, on this date.
        bool fromReload = false;
        QDate listDate;
        // On the wall clock: when it gives way.
        QDateTime slotEnd;
    };

    SlideJob slideJob(const SlideRecord& slide, bool dueNow, const QString& routine);
    // Steps the list to the slide after the current one, reading it again past its end, and
    // asks for that slide.
    void stepToFollowing();
    // The slide after the one on screen or asked for, as stepToFollowing finds it.
    std::optional<Next> followingOnList();
    // Moves the list by move, reading it again past its end; the slide it comes to, or none
    // when the list ran empty. On the wall clock it is the slide due at from.
    std::optional<Next> following(const std::function<void()>& move, const QDateTime& from);
    bool onWall() const { return m_slideClock.mode() == SlideClockSetting::Mode::Wall; }
    // On the wall clock: where the following slide is sought, the end of the last one asked for.
    QDateTime followingFrom() const;
    // On the wall clock the list goes to the slide due at from, which stands until its slot
    // ends; on Pass nothing moves.
    void placeOnWall(Next& next, const QDateTime& from);
    // How long the slide going up stands: its own time, or on the wall clock its slot's rest.
    int standsMs(int ownMs) const;
    // Draws the slide on screen again with its record as it now reads; next follows it.
    void redrawShownAs(const SlideRecord& slide, std::optional<Next> next);
    // On the wall clock a changed list redraws the slide on screen where it stands when it is
    // still due, and otherwise shows the one due now.
    void followChangeOnWall();
    void showRedrawn(PreparedSlide&& slide);
    // Reads the list again (unless just read) and asks, due now, for the slide it starts with:
    // its first, or on the wall clock the one due now for the rest of its time.
    void startFreshList(bool readAgain = true);
    // Aims at the next moment the slide on screen must change; see SlideMoments.
    void aimOnTime();
    void onTime();
    void clockJumped();
    void ask(const Next& next, bool dueNow);
    void startPreparing();
    // Every picture the cycle asks for is drawn for the surface as it now is.
    void fitToSurface(SlideRequest& request) const;
    void fitTo(SlideRequest& request, const QSize& size, qreal devicePixelRatio) const;
    // The screen changed size or turn: the slide on screen is drawn for it now, the next again.
    void redrawForScreen();
    // The tick has come for what was asked: drawn at once if its time to be drawn was still to
    // come, and shown as soon as it is drawn.
    void makeDue();
    void prepared(PreparedSlide&& slide, quint64 ticket);
    bool windowClosed() const;
    bool shownStillShows() const;
    void skipToFollowing();
    // By value: it may come from m_ready, which it empties.
    void present(PreparedSlide slide);
    void rememberShown(SlideJob job, const PreparedSlide& slide);
    void closeAll();

    InstallFolder m_folder;
    std::optional<QString> m_offlineBoard;
    SlideSurface& m_surface;
    const Clock& m_clock;
    std::unique_ptr<BoardDatabase> m_db;
    std::unique_ptr<DaySlideList> m_daySlides;
    std::function<void()> m_reloaded;
    BoardState m_state;
    RepeatingFailureLog m_fallbackLog;
    // Keyed by slide name: a slide that cannot be drawn fails again at each of its turns.
    NamedFailureLogs m_slideLogs;
    SlideJobs m_jobs;
    // After the fallback the next tick starts over with a fresh connection and list.
    bool m_retrying = false;
    // What the next tick shows, once drawn (m_ready), and whether the tick has come already.
    std::optional<Next> m_next;
    std::optional<PreparedSlide> m_ready;
    bool m_due = false;
    // The ticket is for the slide on screen drawn again, not for m_next.
    bool m_redrawing = false;
    // The Pause values standing in front of the slides.
    int m_pauses = 0;
    // The list ran empty at its reload: the next tick keeps the slide up once more, as a tick
    // without a current row does, and the one after shows the fallback.
    bool m_holdOnce = false;
    // What is on screen, to draw it again at a new size.
    std::optional<SlideJob> m_shown;
    std::optional<DrawnSlide::Outcome> m_shownOutcome;
    // On the wall clock: when the slide on screen gives way.
    QDateTime m_shownSlotEnd;
    SlideClockSetting m_slideClock;
    // When the open list was read.
    QDateTime m_listReadAt;
    QDateTime m_onTimeAt;
    QTimer m_onTime;
    ClockWatch m_clockWatch;
    quint64 m_ticket = 0;
    int m_preparationLead = preparationLeadMs;
    int m_rotation = 0;
    QTimer m_startPreparing;
    QTimer m_timer2;
    SlidePreparer m_preparer;
    SlidePictures m_pictures{m_surface, m_preparer};
};
