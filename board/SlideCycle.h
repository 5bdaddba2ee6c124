#pragma once

#include "BoardState.h"
#include "InstallFolder.h"
#include "NamedFailureLogs.h"
#include "RepeatingFailureLog.h"
#include "BackgroundPainter.h"

#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>

class BoardDatabase;
class Clock;
class DbError;
class ReaderRecordset;
class SlideRecord;
class SlideSurface;

// The board's slide cycle: prepares and draws the current slide of the day's list, holds it
// for its own number of seconds on Timer2, reloads the list after the last slide, and falls
// back to the default picture, retrying every 10 seconds, when there is nothing to show.
class SlideCycle : public QObject
{
    Q_OBJECT
public:
    static constexpr int retryInterval = 10000;
    // The board waits only briefly for another program's lock on the database: a locked file
    // puts the fallback picture on screen at once, and the retries take it up again.
    static constexpr int busyTimeoutMs = 200;

    SlideCycle(const InstallFolder& folder, SlideSurface& surface, const Clock& clock,
               QObject* parent = nullptr);
    ~SlideCycle() override;

    // Opens the connection; throws DbError.
    void openConnection();
    // Opens the day's slide list on the open connection; throws DbError.
    void openDaySlides();
    BoardDatabase* database() { return m_db.get(); }
    // Logs a failure of the window's load step that leaves the board on its fallback picture,
    // as the same condition the cycle's own retries then report.
    void logLoadFailure(const QString& routine, const DbError& error);

    // Fetches the temperature for slides that show it; empty text on failure.
    void setWeatherSource(std::function<QString()> source) { m_weather = std::move(source); }

    void fncLoadBoard();
    // Replaces connection and list by fresh ones for the current date; throws DbError.
    void fncReopenRecordSet();

    QTimer& timer2() { return m_timer2; }
    BoardState& state() { return m_state; }

signals:
    // The surface holds a new picture.
    void surfaceChanged();

public slots:
    void timer2Tick();

private:
    const SlideRecord& currentSlide() const;
    QString currentSlideName() const;
    void showSlide(const SlideRecord& slide);
    void showFallback(const QString& cause);
    void closeAll();

    InstallFolder m_folder;
    SlideSurface& m_surface;
    const Clock& m_clock;
    BackgroundPainter m_painter;
    std::unique_ptr<BoardDatabase> m_db;
    std::unique_ptr<ReaderRecordset> m_daySlides;
    std::function<QString()> m_weather;
    BoardState m_state;
    RepeatingFailureLog m_fallbackLog;
    // Keyed by slide name: a slide that cannot be drawn fails again at each of its turns.
    NamedFailureLogs m_slideLogs;
    // After the fallback the next tick starts over with a fresh connection and list.
    bool m_retrying = false;
    // The temperature fetch waits in a nested event loop; a tick meanwhile must not start
    // another slide.
    bool m_loading = false;
    QTimer m_timer2;
};
