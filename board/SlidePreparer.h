#pragma once

#include "RepeatingFailureLog.h"
#include "SlideDrawer.h"

#include <QObject>
#include <QThreadPool>
#include <functional>
#include <memory>
#include <optional>

class BoardDatabase;
class Clock;
class InstallFolder;

// What to draw for one turn of the cycle: a slide, or without one the fallback screen.
struct SlideJob {
    SlideRequest request;
    // Whether the preparer counts the slide table before drawing; when not, the request says.
    bool countTable = true;
    // Opens the connection the preparer counts on, on its own thread, kept until a count fails.
    std::function<std::unique_ptr<BoardDatabase>()> openConnection;
    // The routine a failed count is logged under.
    QString routine;
    // Why the fallback screen shows.
    QString fallbackCause;
    // Whose own prices the slide shows, in a chain; empty for a board of its own.
    QString boardName;
};

// A slide drawn ahead, and why the fallback screen shows when it does.
struct PreparedSlide {
    DrawnSlide drawn;
    QString fallbackCause;
    // What the count found, for drawing the slide again.
    bool tableHoldsSlides = true;
    // The menu its references were drawn with.
    std::shared_ptr<const Menu> menu;
};

// Prepares slides: draws them off the GUI thread, one at a time, so the board's tick only swaps
// pictures. The drawer with its caches of pictures and large text lines, and the connection that
// counts the slide table, live with it and are only used by the job that runs: passes after the
// first draw their big headers by copying, which at high resolution is what keeps a slide within
// a frame.
class SlidePreparer : public QObject
{
    Q_OBJECT
public:
    SlidePreparer(const InstallFolder& folder, const Clock& clock, QObject* parent = nullptr);
    ~SlidePreparer() override;

    // Gets each drawn slide with its ticket, on the thread that asked for it. The slide is the
    // listener's alone: its picture, handed on later, is held nowhere else.
    void setListener(std::function<void(PreparedSlide&&, quint64)> listener)
    {
        m_listener = std::move(listener);
    }
    // Starts drawing; the listener follows with the same ticket. A job asked for while another
    // runs starts when that one ends, and only the newest such job does.
    void prepare(const SlideJob& job, quint64 ticket);
    // Draws at once on the calling thread, after any running job, without counting the table.
    PreparedSlide drawNow(const SlideJob& job);
    // A picture whose slide is on screen or gone: the next job draws on it when it has the
    // right size and nobody holds it any more, so the board never draws on fresh memory.
    void recycle(QImage canvas)
    {
        if (!canvas.isNull())
            m_spare = std::move(canvas);
    }
    bool isBusy() const { return m_running; }

private:
    void stopWorker();
    void start(const SlideJob& job, quint64 ticket);
    void finished(PreparedSlide&& slide, quint64 ticket);
    PreparedSlide draw(const SlideJob& job, QImage canvas);
    // On the preparer's thread; throws DbError.
    bool tableHoldsSlides(const SlideJob& job);
    // On the preparer's thread, after a count: reads the menu again when the database changed.
    void refreshMenu(const QString& boardName);

    SlideDrawer m_drawer;
    std::unique_ptr<BoardDatabase> m_countConnection;
    // The menu as last read, and the database's change stamp then: a price changed in the
    // admin program shows from the next slide on, and an unchanged database costs one query.
    std::shared_ptr<const Menu> m_menu;
    std::optional<qint64> m_menuStamp;
    QString m_menuBoard;
    RepeatingFailureLog m_menuLog;
    std::function<void(PreparedSlide&&, quint64)> m_listener;
    QImage m_spare;
    bool m_running = false;
    std::optional<std::pair<SlideJob, quint64>> m_queued;
    // Last, so it is gone (its job waited for) before the drawer.
    QThreadPool m_pool;
};
