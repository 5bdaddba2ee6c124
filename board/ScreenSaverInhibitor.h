#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QTimer>
#include <optional>

// Keeps the screen from blanking while the board runs. Where the desktop offers the screen saver
// service on the session bus, it asks that service to hold off and releases the request at the
// end; where not, on X11 it resets the X screen saver (and with it the power saving timer)
// periodically. Elsewhere (offscreen) nothing blanks, so it does nothing.
class ScreenSaverInhibitor : public QObject
{
    Q_OBJECT
public:
    static constexpr int x11ResetInterval = 30000;

    explicit ScreenSaverInhibitor(const QDBusConnection& sessionBus, QObject* parent = nullptr);
    ~ScreenSaverInhibitor() override;

    // Let go while the board has turned its display off on purpose: on X11 a screen saver reset
    // would turn it on again, so the resets stop until it wakes. The service's hold stays, so
    // the desktop neither locks nor suspends the machine meanwhile.
    void setHeld(bool held);

private:
    bool inhibitThroughService();
    void releaseService();
    bool startX11Resets();
    void resetX11ScreenSaver();

    enum class Way { Nothing, Service, X11Resets };
    Way m_way = Way::Nothing;
    bool m_held = true;
    QDBusConnection m_bus;
    std::optional<uint> m_cookie;
    QTimer m_x11Resets;
};
