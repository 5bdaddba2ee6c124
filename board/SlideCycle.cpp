#include "SlideCycle.h"

#include "BoardDatabase.h"
#include "Clock.h"
#include "DbError.h"
#include "LoggedValue.h"
#include "Logging.h"
#include "OfflineCopy.h"
#include "Settings.h"
#include "SlideMoments.h"
#include "SlideSchedule.h"
#include "SlideSurface.h"

#include <QFileInfo>
#include <QScopeGuard>
#include <algorithm>

SlideCycle::SlideCycle(const InstallFolder& folder, SlideSurface& surface, const Clock& clock,
                       QObject* parent)
    : QObject(parent), m_folder(folder), m_surface(surface), m_clock(clock),
      m_fallbackLog(lcBoard(), QStringLiteral("Showing slides"), clock),
      m_slideLogs(lcBoard(), QStringLiteral("Slide \"%1\""), clock), m_jobs(folder, clock),
      m_clockWatch(clock), m_preparer(folder, clock)
{
    m_timer2.setObjectName(QStringLiteral("Timer2"));
    m_timer2.setInterval(1);
    // A coarse timer may be a twentieth late: three seconds on a minute's slide.
    m_timer2.setTimerType(Qt::PreciseTimer);
    m_onTime.setSingleShot(true);
    m_onTime.setTimerType(Qt::PreciseTimer);
    connect(&m_onTime, &QTimer::timeout, this, &SlideCycle::onTime);
    connect(&m_clockWatch, &ClockWatch::jumped, this, &SlideCycle::clockJumped);
    connect(&m_timer2, &QTimer::timeout, this, &SlideCycle::timer2Tick);
    m_startPreparing.setSingleShot(true);
    // A coarse timer may fire a twentieth of its wait early, eating into the lead's warmth.
    m_startPreparing.setTimerType(Qt::PreciseTimer);
    connect(&m_startPreparing, &QTimer::timeout, this, &SlideCycle::startPreparing);
    m_preparer.setListener(
        [this](PreparedSlide&& slide, quint64 ticket) { prepared(std::move(slide), ticket); });
}

SlideCycle::~SlideCycle()
{
    closeAll();
}

void SlideCycle::closeAll()
{
    m_daySlides.reset();
    m_db.reset();
}

void SlideCycle::openConnection()
{
    closeAll();
    // In a chain only what came from the server shows, never the install folder's own file.
    const DbError waiting(DbError::Kind::ProviderFailure,
                          QStringLiteral("waiting for the first copy from the server"));
    if (m_offlineBoard && !QFileInfo::exists(m_folder.databaseFile()))
        throw waiting;
    auto db = SlideJobs::openDatabase(m_folder);
    if (m_offlineBoard && !OfflineCopy::holdsCopy(*db))
        throw waiting;
    m_db = std::move(db);
}

void SlideCycle::logLoadFailure(const QString& routine, const DbError& error)
{
    m_fallbackLog.failed(QStringLiteral("%1: %2").arg(routine, error.describe()));
}

void SlideCycle::openDaySlides()
{
    m_daySlides.reset();
    if (!m_db)
        throw DbError(DbError::Kind::ProviderFailure, QStringLiteral("No open connection"));
    m_listReadAt = m_clock.now();
    m_daySlides = std::make_unique<DaySlideList>(*m_db, m_listReadAt, m_offlineBoard);
}

void SlideCycle::readSlideClock()
{
    if (m_db)
        m_slideClock.take(Settings(m_db.get()).readOrEmpty(QStringLiteral("SlideClock")));
}

void SlideCycle::placeOnWall(Next& next, const QDateTime& from)
{
    if (onWall())
        next.slotEnd = m_daySlides->placeAt(from).end;
}

QDateTime SlideCycle::followingFrom() const
{
    const QDateTime& end = m_next ? m_next->slotEnd : m_shownSlotEnd;
    const QDateTime now = m_clock.now();
    // A slot that ended meanwhile (a pause, a late picture): the slots passed are over.
    return end.isValid() && end > now ? end : now;
}

int SlideCycle::standsMs(int ownMs) const
{
    if (!onWall() || !m_shownSlotEnd.isValid())
        return ownMs;
    // Never 0: a repeating timer of 0 would tick without pause.
    return int(std::max<qint64>(1, m_clock.now().msecsTo(m_shownSlotEnd)));
}

QString SlideCycle::shownSlideName() const
{
    if (!m_shown || !m_shown->request.slide)
        return {};
    return m_shown->request.slide->text(QStringLiteral("SlideName"));
}

void SlideCycle::fncReopenRecordSet()
{
    // Told also when the list cannot be opened: a board on a server then asks it for a new copy.
    const auto told = qScopeGuard([this] {
        if (m_reloaded)
            m_reloaded();
    });
    openConnection();
    openDaySlides();
}

SlideJob SlideCycle::slideJob(const SlideRecord& slide, bool dueNow, const QString& routine)
{
    const int wait = dueNow ? 0 : std::max(0, m_timer2.remainingTime());
    return m_jobs.slide(slide, m_state, m_clock.now().addMSecs(wait), routine);
}

void SlideCycle::fncLoadBoard()
{
    if (!m_daySlides) {
        // Nothing could be opened at the start: the first frame is the fallback picture.
        Next next;
        next.job = m_jobs.fallback(QStringLiteral("fncLoadBoard: no slide list is open"), m_state);
        ask(next, true);
        return;
    }
    if (m_daySlides->isEof()) {
        // No current row: the next tick steps on and finds the list empty.
        m_timer2.start();
        return;
    }
    Next next;
    try {
        placeOnWall(next, m_clock.now());
        next.job = slideJob(m_daySlides->current(), true, QStringLiteral("fncLoadBoard"));
    } catch (const DbError& error) {
        next.job = m_jobs.failed(error, QStringLiteral("fncLoadBoard"), m_state);
    }
    ask(next, true);
}

void SlideCycle::stepToFollowing()
{
    if (const std::optional<Next> next = followingOnList())
        ask(*next, false);
}

std::optional<SlideCycle::Next> SlideCycle::followingOnList()
{
    const QDateTime from = followingFrom();
    return following(
        [this, from] {
            if (!m_daySlides)
                throw DbError::noCurrentRow();
            if (onWall())
                m_daySlides->stepOnWall(from);
            else
                m_daySlides->moveNext();
        },
        from);
}

std::optional<SlideCycle::Next> SlideCycle::following(const std::function<void()>& move,
                                                      const QDateTime& from)
{
    Next next;
    try {
        move();
        if (m_daySlides->isEof()) {
            fncReopenRecordSet();
            next.fromReload = true;
            next.listDate = m_clock.today();
            if (m_daySlides->isEof()) {
                // A slide whose window closed does not stay for another turn.
                if (!shownStillShows())
                    throw DbError::noCurrentRow();
                m_holdOnce = true;
                m_next.reset();
                m_ready.reset();
                m_startPreparing.stop();
                return std::nullopt;
            }
        }
        placeOnWall(next, from);
        next.job = slideJob(m_daySlides->current(), false, QStringLiteral("timer2Tick"));
    } catch (const DbError& error) {
        next.job = m_jobs.failed(error, QStringLiteral("timer2Tick"), m_state);
    }
    return next;
}

void SlideCycle::startFreshList(bool readAgain)
{
    Next next;
    try {
        if (readAgain)
            fncReopenRecordSet();
        next.fromReload = true;
        next.listDate = m_clock.today();
        if (m_daySlides->isEof())
            throw DbError::noCurrentRow();
        placeOnWall(next, m_clock.now());
        next.job = slideJob(m_daySlides->current(), true, QStringLiteral("timer2Tick"));
    } catch (const DbError& error) {
        next.job = m_jobs.failed(error, QStringLiteral("timer2Tick"), m_state);
    }
    ask(next, true);
}

void SlideCycle::ask(const Next& next, bool dueNow)
{
    m_redrawing = false;
    m_next = next;
    fitToSurface(m_next->job.request);
    m_ready.reset();
    m_due = dueNow;
    m_holdOnce = false;
    ++m_ticket;
    // Due when drawn without Timer2; drawn ahead of its tick or of a window closing before it.
    const int due = m_onTime.isActive()
                        ? std::min(m_timer2.remainingTime(), m_onTime.remainingTime())
                        : m_timer2.remainingTime();
    const int wait =
        dueNow || m_preparationLead < 0 || !m_timer2.isActive() ? 0 : due - m_preparationLead;
    if (wait > 0)
        m_startPreparing.start(wait);
    else
        startPreparing();
}

void SlideCycle::startPreparing()
{
    m_startPreparing.stop();
    if (m_next)
        m_preparer.prepare(m_next->job, m_ticket);
}

void SlideCycle::makeDue()
{
    if (m_startPreparing.isActive())
        startPreparing();
    m_due = m_next.has_value();
}

void SlideCycle::prepared(PreparedSlide&& slide, quint64 ticket)
{
    if (ticket != m_ticket)
        return; // asked for again since
    if (m_redrawing) {
        showRedrawn(std::move(slide));
        return;
    }
    if (!m_next)
        return;
    if (slide.drawn.surface.pixelSize() != m_surface.pixelSize()) {
        ask(*m_next, m_due); // the screen changed size while it was drawn
        return;
    }
    if (!m_due || isPaused())
        m_ready = std::move(slide);
    else if (windowClosed())
        skipToFollowing();
    else
        present(std::move(slide));
}

bool SlideCycle::windowClosed() const
{
    const std::optional<SlideRecord>& slide = m_next->job.request.slide;
    return slide && !SlideSchedule::showsAt(*slide, m_clock.now());
}

bool SlideCycle::shownStillShows() const
{
    return m_shown && m_shown->request.slide &&
           SlideSchedule::showsAt(*m_shown->request.slide, m_clock.now());
}

void SlideCycle::skipToFollowing()
{
    // Its time window closed while it waited: skipped, the next one follows at once.
    stepToFollowing();
    makeDue();
}

void SlideCycle::pause(Pause why)
{
    m_pauses |= int(why);
    m_timer2.stop();
    m_onTime.stop();
}

void SlideCycle::resume(Pause why)
{
    if (!(m_pauses & int(why)))
        return;
    m_pauses &= ~int(why);
    if (isPaused())
        return;
    if (m_due)
        timer2Tick(); // the slide due meanwhile, the one due at waking
    else if (onWall() && m_shown && m_shown->request.slide)
        startFreshList(); // placed from now: the slots passed meanwhile are over
    else
        m_timer2.start();
    aimOnTime();
    emit surfaceChanged();
}

void SlideCycle::startOver()
{
    m_pauses &= ~int(Pause::Sleep);
    m_retrying = false; // read fresh here already
    startFreshList(true);
}

void SlideCycle::timer2Tick()
{
    if (m_retrying) {
        // After the fallback: a fresh connection and list, so a database that was locked,
        // replaced or repaired meanwhile is picked up.
        m_retrying = false;
        startFreshList();
        return;
    }
    if (m_holdOnce) {
        m_holdOnce = false;
        m_timer2.start();
        stepToFollowing();
        return;
    }
    if (m_next && m_next->fromReload && m_next->listDate != m_clock.today()) {
        // Read for a day that has ended, drawn or not: the new day's list starts.
        startFreshList();
        return;
    }
    if (m_ready) {
        if (windowClosed()) {
            skipToFollowing();
            return;
        }
        present(std::move(*m_ready));
        return;
    }
    if (!m_next)
        stepToFollowing(); // nothing asked for yet: a start without a current row
    // Shown as soon as it is drawn; until then the current slide stays.
    makeDue();
}

void SlideCycle::contentChanged()
{
    if (m_retrying) {
        // On the fallback picture: tried again now rather than at the next retry.
        m_retrying = false;
        startFreshList();
        return;
    }
    if (!m_shown || !m_shown->request.slide)
        return; // nothing on screen yet: the first slide reads the list as it is then
    try {
        // A fresh connection: the file may have been put back whole.
        openConnection();
        openDaySlides();
    } catch (const DbError& error) {
        // The slide on screen stays for its time; the cycle's own turn reads the list again.
        qCInfo(lcBoard).noquote() << "A change could not be read yet:" << error.describe();
        return;
    }
    if (onWall()) {
        followChangeOnWall();
        return;
    }
    const SlideRecord shown = *m_shown->request.slide;
    std::optional<SlideRecord> now;
    std::optional<Next> next = following([&] { now = m_daySlides->seekPast(shown); }, {});
    if (now) {
        redrawShownAs(*now, std::move(next));
        return;
    }
    // Gone: the slide after it follows as soon as it is drawn.
    if (next)
        ask(*next, true);
    else
        startFreshList();
}

void SlideCycle::followChangeOnWall()
{
    // The changed list is placed on the wall clock afresh, as every board places it. A slide on
    // screen that is still due there is drawn as it now reads and keeps its slot.
    const QString id = QStringLiteral("ID");
    const std::optional<SlideRecord> due = m_daySlides->dueAt(m_clock.now());
    if (!due || due->text(id) != m_shown->request.slide->text(id)) {
        startFreshList(false);
        return;
    }
    m_next.reset(); // the following slide is sought from the end of the one on screen
    redrawShownAs(*due, followingOnList());
}

void SlideCycle::redrawShownAs(const SlideRecord& slide, std::optional<Next> next)
{
    m_shown->request.slide = slide;
    SlideJob job = *m_shown;
    // Counted, so the preparer reads the menu again when its prices changed.
    job.countTable = true;
    fitToSurface(job.request);
    m_next = std::move(next);
    m_ready.reset();
    m_holdOnce = false;
    m_startPreparing.stop();
    m_redrawing = true;
    m_preparer.prepare(job, ++m_ticket);
}

void SlideCycle::showRedrawn(PreparedSlide&& slide)
{
    m_redrawing = false;
    if (slide.drawn.surface.pixelSize() != m_surface.pixelSize()) {
        redrawShownAs(*m_shown->request.slide, m_next);
        return;
    }
    // A count that failed leaves the fallback to the cycle's own turn.
    if (slide.drawn.outcome != DrawnSlide::Outcome::NothingToShow) {
        // The same slide as it now reads: no transition from its old picture.
        m_pictures.replace(std::move(slide.drawn.surface));
        m_state = slide.drawn.state;
        rememberShown(*m_shown, slide);
        emit surfaceChanged();
    }
    if (m_next)
        ask(*m_next, m_due);
}

void SlideCycle::present(PreparedSlide slide)
{
    SlideJob job = m_next->job;
    m_shownSlotEnd = m_next->slotEnd;
    m_next.reset();
    m_ready.reset();
    m_due = false;
    DrawnSlide& drawn = slide.drawn;
    m_pictures.show(std::move(drawn.surface));
    m_state = drawn.state;
    m_shownOutcome = drawn.outcome;
    rememberShown(std::move(job), slide);
    if (drawn.outcome != DrawnSlide::Outcome::NothingToShow)
        m_jobs.setFallbackMessage({}); // the slides are back: what kept them away is past
    const QString name = LoggedValue::cut(shownSlideName());
    switch (drawn.outcome) {
    case DrawnSlide::Outcome::NothingToShow:
        m_fallbackLog.failed(slide.fallbackCause);
        m_timer2.start(retryInterval);
        closeAll();
        m_retrying = true;
        break;
    case DrawnSlide::Outcome::Failed:
        m_slideLogs.failed(name, drawn.error ? drawn.error->describe() : QString());
        // The cycle goes on with the next slide even when the first one failed; on the wall
        // clock at the end of its slot.
        if (!m_timer2.isActive() || onWall())
            m_timer2.start(standsMs(retryInterval));
        break;
    case DrawnSlide::Outcome::BackgroundOnly:
        m_timer2.start(standsMs(retryInterval));
        break;
    case DrawnSlide::Outcome::Drawn:
    case DrawnSlide::Outcome::BoardMessage:
        m_timer2.start(standsMs(drawn.intervalMs));
        m_slideLogs.cleared(name);
        m_fallbackLog.cleared();
        break;
    }
    emit surfaceChanged();
    if (!m_retrying)
        stepToFollowing();
}

void SlideCycle::rememberShown(SlideJob job, const PreparedSlide& slide)
{
    // Drawn again as it stands, without counting the table again.
    job.countTable = false;
    job.request.tableHoldsSlides = slide.tableHoldsSlides;
    job.request.menu = slide.menu;
    if (slide.drawn.outcome == DrawnSlide::Outcome::NothingToShow)
        job.request.slide.reset();
    m_shown = std::move(job);
    aimOnTime();
}

void SlideCycle::aimOnTime()
{
    m_onTime.stop();
    if (!m_shown || !m_shown->request.slide || isPaused())
        return;
    const QDateTime now = m_clock.now();
    const Menu& menu = m_shown->request.menu ? *m_shown->request.menu : Menu::none();
    // A list of another day (after a pause or a jump over midnight): the day's list at once.
    m_onTimeAt = m_listReadAt.date() != now.date()
                     ? now
                     : SlideMoments::next(*m_shown->request.slide, menu, now);
    m_onTime.start(int(std::max<qint64>(0, now.msecsTo(m_onTimeAt))));
}

void SlideCycle::onTime()
{
    const QDateTime now = m_clock.now();
    if (now < m_onTimeAt) {
        aimOnTime(); // early, or the clock went back
        return;
    }
    if (now.date() != m_listReadAt.date()) {
        startFreshList(); // the new day's list
        return;
    }
    if (!SlideSchedule::showsAt(*m_shown->request.slide, now)) {
        timer2Tick(); // its window closed: it leaves now, mid-slide
        return;
    }
    if (m_due && m_next)
        return; // replaced as soon as the slide due is drawn, which a redraw would hold up
    // A planned price came into force, or its window opened: drawn as it now reads.
    m_shown->request.moment = now;
    redrawShownAs(*m_shown->request.slide, m_next);
}

void SlideCycle::clockJumped()
{
    // On the wall clock the slide due now shows, for the rest of its time.
    if (onWall() && m_shown && m_shown->request.slide && !isPaused())
        startFreshList();
    else
        aimOnTime();
}

void SlideCycle::fitToSurface(SlideRequest& request) const
{
    fitTo(request, m_surface.size(), m_surface.devicePixelRatio());
}

void SlideCycle::fitTo(SlideRequest& request, const QSize& size, qreal devicePixelRatio) const
{
    request.size = size;
    request.devicePixelRatio = devicePixelRatio;
    request.rotation = m_rotation;
}

void SlideCycle::setRotation(int degrees)
{
    if (degrees == m_rotation)
        return;
    m_rotation = degrees;
    if (m_shown)
        fitToSurface(m_shown->request);
    redrawForScreen();
}

void SlideCycle::redrawForScreen()
{
    m_pictures.releaseLeaving(); // drawn for the screen as it was
    if (m_shown) {
        // Drawn before the next paint, so the screen never shows a stretched, black or
        // wrongly turned frame.
        m_pictures.replace(std::move(m_preparer.drawNow(*m_shown).drawn.surface));
        emit surfaceChanged();
    }
    if (m_redrawing)
        redrawShownAs(*m_shown->request.slide, m_next); // in flight for the screen as it was
    else if (m_next)
        ask(*m_next, m_due);
}

void SlideCycle::resizeSurface(const QSize& size, qreal devicePixelRatio)
{
    if (m_surface.size() == size && m_surface.devicePixelRatio() == devicePixelRatio)
        return;
    if (!m_shown) {
        // Nothing drawn yet: a picture on its way is drawn again at its arrival.
        m_surface.resize(size, devicePixelRatio);
        return;
    }
    fitTo(m_shown->request, size, devicePixelRatio);
    redrawForScreen();
}
