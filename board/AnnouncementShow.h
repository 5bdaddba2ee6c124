#pragma once

#include "Announcements.h"
#include "InstallFolder.h"
#include "RepeatingFailureLog.h"
#include "SlideDrawer.h"
#include "SlideSurface.h"

#include <QObject>
#include <QTimer>
#include <memory>
#include <optional>

class BoardDatabase;
class Clock;
class QPainter;

// The announcement a board shows in front of its slides: read from the board's local database
// (its file, or its offline copy) about once a second and at once when check() is called, and
// taken down by a timer at its end. The query is tiny and runs on the GUI thread.
class AnnouncementShow : public QObject
{
    Q_OBJECT
public:
    static constexpr int pollIntervalMs = 1000;

    AnnouncementShow(const InstallFolder& folder, const QString& boardName, const Clock& clock,
                     QObject* parent = nullptr);
    ~AnnouncementShow() override;

    // Starts the polling, with a check at once.
    void start();
    bool isShown() const { return m_shown.has_value(); }
    const std::optional<Announcement>& shown() const { return m_shown; }
    // Paints what is shown over target, drawn first when the size has changed.
    void render(QPainter& painter, const QSize& size, qreal devicePixelRatio);
    QTimer& pollTimer() { return m_poll; }
    // The screen's turn, as the slides have it; one shown is drawn again.
    void setRotation(int degrees);

public slots:
    // Reads the database again: a change has reached it. Also opens it afresh, so a copy that
    // was replaced is followed.
    void check();

signals:
    // An announcement came on screen where there was none.
    void started();
    // Another took its place, or it changed: what is shown must be painted again.
    void changed();
    // None is shown any more.
    void ended();

private:
    void poll();
    void endDue();
    std::optional<Announcement> readCurrent(bool& readable);
    void show(const Announcement& announcement);
    void takeDown(const QString& why);
    void armEnd();
    void draw(const QSize& size, qreal devicePixelRatio);

    InstallFolder m_folder;
    QString m_boardName;
    const Clock& m_clock;
    std::unique_ptr<BoardDatabase> m_db;
    RepeatingFailureLog m_readLog;
    SlideDrawer m_drawer;
    SlideSurface m_surface;
    bool m_drawn = false;
    int m_rotation = 0;
    std::optional<Announcement> m_shown;
    QTimer m_poll;
    QTimer m_end;
};
