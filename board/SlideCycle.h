#pragma once

#include "BoardState.h"
#include "InstallFolder.h"
#include "SlidePainter.h"

#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>

class BoardDatabase;
class Clock;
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

    SlideCycle(const InstallFolder& folder, SlideSurface& surface, const Clock& clock,
               QObject* parent = nullptr);
    ~SlideCycle() override;

    // Opens the connection; throws DbError.
    void openConnection();
    // Opens the day's slide list on the open connection; throws DbError.
    void openDaySlides();
    BoardDatabase* database() { return m_db.get(); }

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
    void showFallback();
    void closeAll();

    InstallFolder m_folder;
    SlideSurface& m_surface;
    const Clock& m_clock;
    SlidePainter m_painter;
    std::unique_ptr<BoardDatabase> m_db;
    std::unique_ptr<ReaderRecordset> m_daySlides;
    std::function<QString()> m_weather;
    BoardState m_state;
    // After the fallback the next tick starts over with a fresh connection and list.
    bool m_retrying = false;
    // The temperature fetch waits in a nested event loop; a tick meanwhile must not start
    // another slide.
    bool m_loading = false;
    QTimer m_timer2;
};
