#pragma once

#include "AnnouncementShow.h"
#include "BoardReport.h"
#include "BoardSync.h"
#include "ChangeWatch.h"
#include "HeartbeatWriter.h"
#include "InstallFolder.h"
#include "RepeatingFailureLog.h"
#include "ScreenRotation.h"
#include "ScreenSleep.h"
#include "SlideCycle.h"
#include "SlideFade.h"
#include "SlideSurface.h"
#include "TemperatureService.h"

#include <QTimer>
#include <QWidget>
#include <memory>

class Clock;
class Prompts;
class QScreen;

// The board window ("Form1"): borderless, full screen on the chosen screen, black, without a
// mouse pointer. It shows the drawing surface Picture1, which the slide cycle paints.
class BoardWindow : public QWidget
{
    Q_OBJECT
public:
    // The folder carries Brevix.conf as the start-up read it.
    BoardWindow(const InstallFolder& folder, Prompts& prompts, const Clock& clock,
                QWidget* parent = nullptr);

    // Screens that come and go are followed this long after the last change, so a burst of
    // changes (a TV switched back on) places and redraws the board once.
    static constexpr int placeAgainDelay = 200;
    // In a chain, a board without a copy of its own (its first start) shows the fallback
    // picture and asks its server for a copy this often until one lands.
    static constexpr int copyWaitMs = 5000;

    // The load step: connection, screen placement, zip code, the day's slide list.
    // Returns false when the program must end (the settings cannot be read).
    bool load();

    SlideSurface& picture1() { return m_picture1; }
    SlideCycle& cycle() { return m_cycle; }
    QTimer& timer1() { return m_timer1; }
    SlideFade& fade() { return m_fade; }
    QString boardZipCode() const { return m_zipCode; }
    TemperatureService& temperature() { return m_temperature; }
    // Null unless the board runs from a server.
    BoardSync* sync() { return m_sync.get(); }
    ChangeWatch& changes() { return m_changes; }
    // Whether an announcement stands in place of the slides is announcement().isShown().
    AnnouncementShow& announcement() { return m_announcement; }
    // What the board says of itself, and the writer that sends it.
    BoardReport& report() { return m_report; }
    HeartbeatWriter& heartbeat() { return *m_heartbeat; }
    ScreenSleep& screenSleep() { return m_sleep; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void timer1Tick();
    bool fncCheckToMoveForm();
    void placeOnChosenScreen();
    void followScreenChanges();
    void followGeometryOf(QScreen* screen);
    void redrawAtWindowSize();
    // The zip code and weather site, read at load and again at every list reload; kept as read
    // last while the settings cannot be read.
    void readWeatherSettings();
    // The screen's turn, read at load and at every list reload; kept as read last while the
    // settings cannot be read.
    void readRotation();
    void followServer(const InstallFolder& folder, const Clock& clock);
    void makeHeartbeatWriter(const InstallFolder& folder, const Clock& clock);
    // The settings read at load and again with every list.
    void readListSettings();
    void afterReload();
    // The settings that shape how slides change, read with the list.
    void readTransition();
    // A new picture on the surface: faded in from the one it replaced, or shown at once.
    void showChange();
    void followAnnouncements();
    void followScreenOnTimes();

    Prompts& m_prompts;
    SlideSurface m_picture1;
    SlideCycle m_cycle;
    SlideFade m_fade;
    ScreenSleep m_sleep;
    QTimer m_timer1;
    QTimer m_placeAgain;
    QTimer m_askForCopy;
    // StartScreenPosition as read at load; screen changes place the board by it again.
    QString m_screenPosition;
    QString m_zipCode;
    TemperatureService m_temperature;
    RepeatingFailureLog m_weatherLog;
    ScreenRotation m_rotation;
    RepeatingFailureLog m_rotationLog;
    std::unique_ptr<BoardSync> m_sync;
    ChangeWatch m_changes;
    AnnouncementShow m_announcement;
    BoardReport m_report;
    // Gone before the sync, whose thread it may write on.
    std::unique_ptr<HeartbeatWriter> m_heartbeat;
};
