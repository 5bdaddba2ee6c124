#include "BoardWindow.h"

#include "BoardDatabase.h"
#include "BrevixConfig.h"
#include "CecDisplayPower.h"
#include "CrossFade.h"
#include "DbError.h"
#include "DpmsDisplayPower.h"
#include "Logging.h"
#include "Prompts.h"
#include "ScreenPlacement.h"
#include "Settings.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QSysInfo>
#include <QWindow>

BoardWindow::BoardWindow(const InstallFolder& folder, Prompts& prompts, const Clock& clock,
                         QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint), m_prompts(prompts),
      m_cycle(folder, m_picture1, clock), m_fade(clock), m_sleep(m_cycle, clock),
      m_temperature(clock),
      m_weatherLog(lcBoard(), QStringLiteral("Reading the weather settings"), clock),
      m_rotation(folder.config().rotation()),
      m_rotationLog(lcBoard(), QStringLiteral("Reading the screen rotation"), clock),
      m_announcement(folder, folder.config().boardName(), clock),
      m_report(folder.config().boardName().isEmpty() ? QSysInfo::machineHostName()
                                                     : folder.config().boardName(),
               m_cycle, m_picture1, *this, clock)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Brevix"));
    setCursor(Qt::BlankCursor);
    setAttribute(Qt::WA_OpaquePaintEvent);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);

    m_timer1.setObjectName(QStringLiteral("Timer1"));
    m_timer1.setInterval(1);
    m_timer1.setSingleShot(true);
    connect(&m_timer1, &QTimer::timeout, this, &BoardWindow::timer1Tick);
    m_placeAgain.setInterval(placeAgainDelay);
    m_placeAgain.setSingleShot(true);
    connect(&m_placeAgain, &QTimer::timeout, this, &BoardWindow::placeOnChosenScreen);
    // On screen before the cycle goes on to read and prepare the slide after it.
    connect(&m_cycle, &SlideCycle::surfaceChanged, this, &BoardWindow::showChange);
    connect(&m_fade, &SlideFade::frameDue, this, qOverload<>(&QWidget::repaint));
    connect(&m_fade, &SlideFade::finished, this, [this] { m_cycle.pictures().releaseLeaving(); });
    m_cycle.setTemperatureSource([this] { return m_temperature.current(); });
    m_cycle.setReloadListener([this] { afterReload(); });
    connect(&m_changes, &ChangeWatch::contentChanged, &m_cycle, &SlideCycle::contentChanged);
    followServer(folder, clock);
    followAnnouncements();
    followScreenOnTimes();
    makeHeartbeatWriter(folder, clock);
}

void BoardWindow::followAnnouncements()
{
    connect(&m_announcement, &AnnouncementShow::started, this, [this] {
        m_cycle.pause(SlideCycle::Pause::Announcement);
        update();
    });
    connect(&m_announcement, &AnnouncementShow::changed, this, qOverload<>(&QWidget::update));
    connect(&m_announcement, &AnnouncementShow::ended, this, [this] {
        // Painted away also while the slides still wait (the screen sleeps).
        m_cycle.resume(SlideCycle::Pause::Announcement);
        update();
    });
    // A saved announcement shows as soon as it reached the board, not at the next poll.
    connect(&m_changes, &ChangeWatch::contentChanged, &m_announcement, &AnnouncementShow::check);
    m_report.setAnnouncementSource([this] { return m_announcement.isShown(); });
}

void BoardWindow::followScreenOnTimes()
{
    m_sleep.addDisplayPower(std::make_unique<DpmsDisplayPower>());
    if (auto cec = CecDisplayPower::ifInstalled())
        m_sleep.addDisplayPower(std::move(cec));
    // A sleeping board reads no list, so it hears of a changed setting here.
    connect(&m_changes, &ChangeWatch::contentChanged, this,
            [this] { m_sleep.readSettings(m_cycle.database()); });
}

void BoardWindow::followServer(const InstallFolder& folder, const Clock& clock)
{
    const BrevixConfig& config = folder.config();
    if (config.engine() != BrevixConfig::Engine::PostgreSql) {
        m_changes.watchFile(folder.databaseFile());
        return;
    }
    // The slides come from the local copy, so a network that drops never stops them.
    m_cycle.readOfflineCopyOf(config.boardName());
    m_sync = std::make_unique<BoardSync>(config.server(), folder, config.boardName(), clock);
    m_changes.follow(*m_sync);
    m_askForCopy.setInterval(copyWaitMs);
    connect(&m_askForCopy, &QTimer::timeout, this, [this] { m_sync->request(); });
    connect(&m_changes, &ChangeWatch::contentChanged, &m_askForCopy, &QTimer::stop);
}

void BoardWindow::makeHeartbeatWriter(const InstallFolder& folder, const Clock& clock)
{
    auto snapshot = [this] { return m_report.snapshot(); };
    if (BoardSync* sync = m_sync.get())
        m_heartbeat = std::make_unique<HeartbeatWriter>(
            snapshot, sync->workThread(), [sync]() -> BoardDatabase& { return sync->server(); },
            clock);
    else
        m_heartbeat = std::make_unique<HeartbeatWriter>(
            snapshot, [folder] { return BoardDatabase::open(folder); }, clock);
    // The admin program's Refresh: within moments, not at the next minute.
    connect(&m_changes, &ChangeWatch::heartbeatAsked, m_heartbeat.get(),
            &HeartbeatWriter::checkAsked);
}

void BoardWindow::showChange()
{
    SlidePictures& pictures = m_cycle.pictures();
    if (pictures.takeNewLeaving()) {
        if (isVisible() && !m_announcement.isShown()) {
            const QScreen* shownOn = screen();
            m_fade.start(shownOn ? shownOn->refreshRate() : 0);
            return; // the fade's frames paint it
        }
        pictures.releaseLeaving(); // nobody sees it leave
    }
    // The slide on screen drawn again: a fade under way goes on to it.
    if (!isVisible() || (m_fade.isRunning() && pictures.hasLeaving()))
        return;
    m_fade.stop();
    repaint();
}

void BoardWindow::readTransition()
{
    if (BoardDatabase* db = m_cycle.database())
        m_fade.readSettings(*db);
    m_cycle.pictures().keepLeaving(m_fade.fades());
}

void BoardWindow::readListSettings()
{
    readWeatherSettings();
    readTransition();
    m_cycle.readSlideClock();
    readRotation();
    m_sleep.readSettings(m_cycle.database());
}

void BoardWindow::afterReload()
{
    readListSettings();
    // Once a pass: a change on the server shows from the pass after it arrived.
    if (m_sync)
        m_sync->request();
}

bool BoardWindow::load()
{
    if (m_sync)
        m_sync->request();
    try {
        m_cycle.openConnection();
    } catch (const DbError& error) {
        // No database to read (missing, damaged or locked): the first frame is the fallback
        // picture and the cycle keeps trying a fresh connection.
        m_cycle.logLoadFailure(QStringLiteral("load: opening the database"), error);
    }
    // Without a copy to read the cycle passes no list reload, which asks for the next one.
    if (m_sync && !m_cycle.database())
        m_askForCopy.start();
    if (!fncCheckToMoveForm())
        return false;
    followScreenChanges();
    readListSettings();
    try {
        m_cycle.openDaySlides();
    } catch (const DbError& error) {
        // As above: the cycle recovers on its own.
        m_cycle.logLoadFailure(QStringLiteral("load: opening the day's slides"), error);
    }
    m_timer1.start();
    m_announcement.start();
    m_heartbeat->start();
    return true;
}

bool BoardWindow::fncCheckToMoveForm()
{
    QString position;
    if (BoardDatabase* db = m_cycle.database()) {
        try {
            position = Settings(db).read(QStringLiteral("StartScreenPosition"));
        } catch (const DbError& error) {
            if (error.kind() == DbError::Kind::ProviderFailure) {
                m_prompts.message(
                    QStringLiteral("The database file called BrevixDB.mdb is currently locked by "
                                   "another application. Please terminate that application "
                                   "before starting this one."),
                    QStringLiteral("Read Me"), Prompts::Icon::Critical);
                return false;
            }
        }
    }
    m_screenPosition = position;
    placeOnChosenScreen();
    return true;
}

void BoardWindow::placeOnChosenScreen()
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    QList<QRect> geometries;
    for (QScreen* screen : screens)
        geometries << screen->geometry();
    const int chosen = ScreenPlacement::chooseScreen(
        m_screenPosition, geometries, int(screens.indexOf(QGuiApplication::primaryScreen())));
    if (chosen < 0 || chosen >= screens.size())
        return; // no screen at all for now: the next one added places the board
    QScreen* target = screens.at(chosen);
    if (geometry() != target->geometry() || screen() != target) {
        qCInfo(lcBoard) << "Placing the board on screen" << target->name() << "at"
                        << target->geometry();
        if (QWindow* window = windowHandle())
            window->setScreen(target);
        setGeometry(target->geometry());
    }
    redrawAtWindowSize();
}

void BoardWindow::followScreenChanges()
{
    for (QScreen* screen : QGuiApplication::screens())
        followGeometryOf(screen);
    connect(qGuiApp, &QGuiApplication::screenAdded, this, [this](QScreen* screen) {
        followGeometryOf(screen);
        m_placeAgain.start();
    });
    connect(qGuiApp, &QGuiApplication::screenRemoved, &m_placeAgain, qOverload<>(&QTimer::start));
    connect(qGuiApp, &QGuiApplication::primaryScreenChanged, &m_placeAgain,
            qOverload<>(&QTimer::start));
}

void BoardWindow::followGeometryOf(QScreen* screen)
{
    connect(screen, &QScreen::geometryChanged, &m_placeAgain, qOverload<>(&QTimer::start));
}

void BoardWindow::redrawAtWindowSize()
{
    // Before the first slide there is nothing to redraw; the start timer draws at the size the
    // window has by then.
    if (m_timer1.isActive())
        return;
    m_cycle.resizeSurface(size(), devicePixelRatioF());
}

void BoardWindow::readWeatherSettings()
{
    // Locked, damaged or not copied yet: the temperature goes on for the place read last, never
    // from the built-in site in its stead. Without a connection the cycle has logged why.
    BoardDatabase* db = m_cycle.database();
    if (!db)
        return;
    try {
        const Settings::WeatherPlace place = Settings(db).weatherPlace();
        m_weatherLog.cleared();
        m_zipCode = place.zipCode;
        m_temperature.setSite(place.zipCode, place.siteAddress);
    } catch (const DbError& error) {
        m_weatherLog.failed(error.describe());
    }
}

void BoardWindow::readRotation()
{
    BoardDatabase* db = m_cycle.database();
    // Without a connection the cycle has logged why; Brevix.conf's turn needs none.
    if (!db && !m_rotation.isConfigured())
        return;
    try {
        const int degrees = m_rotation.read(db);
        m_rotationLog.cleared();
        m_cycle.setRotation(degrees);
        m_announcement.setRotation(degrees);
    } catch (const DbError& error) {
        m_rotationLog.failed(error.describe());
    }
}

void BoardWindow::timer1Tick()
{
    m_timer1.stop();
    m_cycle.resizeSurface(size(), devicePixelRatioF());
    m_cycle.fncLoadBoard();
}

void BoardWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_announcement.isShown()) {
        // The slide keeps its pixels for when the slides go on.
        m_announcement.render(painter, size(), devicePixelRatioF());
        return;
    }
    if (!m_picture1.isVisible()) {
        painter.fillRect(rect(), Qt::black);
        return;
    }
    // The cycle keeps the shown picture whole: any paint the platform asks for (an expose, a
    // grab) copies it, never waiting on a slide being drawn.
    if (m_fade.isRunning() && m_cycle.pictures().hasLeaving()) {
        CrossFade::paint(painter, rect(), m_cycle.pictures().leaving(), m_picture1,
                         m_fade.progress());
        return;
    }
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    m_picture1.render(painter, rect());
}

void BoardWindow::resizeEvent(QResizeEvent*)
{
    // Redrawn before the next paint, so a new size never shows a stretched or black frame.
    redrawAtWindowSize();
}

void BoardWindow::closeEvent(QCloseEvent* event)
{
    // The board never refuses to close; as a tool window it would not end the program itself.
    event->accept();
    QCoreApplication::quit();
}
