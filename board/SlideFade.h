#pragma once

#include "RepeatingFailureLog.h"
#include "SlideTransition.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

class BoardDatabase;
class Clock;

// Paces a cross-fade to the screen's refresh: a frame at every refresh interval from its start,
// each at the progress of its own moment, so a frame that comes late is followed by the next on
// time rather than by a burst. The window paints each frame.
class SlideFade : public QObject
{
    Q_OBJECT
public:
    explicit SlideFade(const Clock& clock, QObject* parent = nullptr);

    // SlideTransition and TransitionMs; what cannot be read is logged, once while it stays so.
    void readSettings(BoardDatabase& db);
    void setTransition(const SlideTransition& transition) { m_transition = transition; }
    const SlideTransition& transition() const { return m_transition; }
    bool fades() const { return m_transition.kind == SlideTransition::Kind::Fade; }

    // Frames follow every 1000 / refreshRate ms until the fade's length has passed.
    void start(qreal refreshRate);
    void stop();
    bool isRunning() const { return m_running; }
    // The progress of the frame being painted: 1 once the fade is over.
    qreal progress() const { return m_progress; }
    double frameIntervalMs() const { return m_intervalMs; }

signals:
    void frameDue();
    void finished();

private:
    void nextFrame();

    SlideTransition m_transition;
    RepeatingFailureLog m_settingsLog;
    QElapsedTimer m_started;
    QTimer m_frame;
    double m_intervalMs = 1000.0 / 60;
    static constexpr int maximumStride = 4;
    qint64 m_frameNumber = 0;
    // How long painting a frame takes, as last seen.
    double m_paintMs = 0;
    qreal m_progress = 1;
    bool m_running = false;
};
