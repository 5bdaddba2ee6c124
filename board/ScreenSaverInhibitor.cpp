/*
 * Keeps the screen from blanking in one of two ways, chosen once in the constructor. The first is
 * an Inhibit call to the session bus's screen saver service, whose cookie the destructor hands
 * back with UnInhibit. Failing that, a repeating timer resets the X11 screen saver through Qt's
 * xcb connection. setHeld() only starts and stops that timer. When neither way is available, m_way
 * stays Nothing and nothing happens.
 */
#include "ScreenSaverInhibitor.h"

#include "Logging.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QGuiApplication>
#include <xcb/xcb.h>

namespace
{
const QString service = QStringLiteral("org.freedesktop.ScreenSaver");
const QString path = QStringLiteral("/org/freedesktop/ScreenSaver");
// A desktop answers at once; a hung one must not hold up the start or the end for long.
constexpr int callTimeout = 2000;

QDBusMessage call(const QDBusConnection& bus, const QString& method, const QVariantList& arguments)
{
    QDBusMessage message = QDBusMessage::createMethodCall(service, path, service, method);
    message.setArguments(arguments);
    // Blocks for at most callTimeout milliseconds; a timeout or refusal comes back as an error
    // reply, which callers detect by its type.
    return bus.call(message, QDBus::Block, callTimeout);
}

xcb_connection_t* x11Connection()
{
    const auto* x11 =
        qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}
} // namespace

ScreenSaverInhibitor::ScreenSaverInhibitor(const QDBusConnection& sessionBus, QObject* parent)
    : QObject(parent), m_bus(sessionBus)
{
    if (inhibitThroughService()) {
        m_way = Way::Service;
        return;
    }
    // Connected before startX11Resets(): its first reset is a direct call, and every later one
    // comes from this timer.
    connect(&m_x11Resets, &QTimer::timeout, this, &ScreenSaverInhibitor::resetX11ScreenSaver);
    if (startX11Resets()) {
        m_way = Way::X11Resets;
        return;
    }
    qCInfo(lcBoard) << "Screen saver: neither the session service nor X11 here; nothing to do";
}

ScreenSaverInhibitor::~ScreenSaverInhibitor()
{
    releaseService();
}

bool ScreenSaverInhibitor::inhibitThroughService()
{
    if (!m_bus.isConnected()) {
        qCInfo(lcBoard) << "Screen saver: no session bus:" << m_bus.lastError().message();
        return false;
    }
    if (!m_bus.interface()->isServiceRegistered(service))
        return false;
    const QDBusMessage reply =
        call(m_bus, QStringLiteral("Inhibit"),
             {QCoreApplication::applicationName(), QStringLiteral("Showing the menu board")});
    // An empty reply would leave no cookie to release, so it counts as a failure and the X11 way
    // is tried.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        qCWarning(lcBoard) << "Screen saver: Inhibit failed:" << reply.errorName()
                           << reply.errorMessage();
        return false;
    }
    m_cookie = reply.arguments().constFirst().toUInt();
    qCInfo(lcBoard) << "Screen saver: held off through" << service << "with cookie" << *m_cookie;
    return true;
}

void ScreenSaverInhibitor::setHeld(bool held)
{
    // The same value twice does nothing, so the timer is neither restarted nor reset again.
    if (held == m_held)
        return;
    m_held = held;
    // The service's hold stays: let go, it may let the desktop lock or suspend the machine
    // overnight. Only the resets would turn the display on again.
    if (m_way != Way::X11Resets)
        return;
    if (held)
        startX11Resets();
    else
        m_x11Resets.stop();
}

void ScreenSaverInhibitor::releaseService()
{
    // Set only when Inhibit succeeded, so for the X11 way or for none the destructor sends
    // nothing.
    if (!m_cookie)
        return;
    const QDBusMessage reply = call(m_bus, QStringLiteral("UnInhibit"), {*m_cookie});
    if (reply.type() == QDBusMessage::ReplyMessage)
        qCInfo(lcBoard) << "Screen saver: released cookie" << *m_cookie;
    else
        qCWarning(lcBoard) << "Screen saver: UnInhibit failed:" << reply.errorName()
                           << reply.errorMessage();
    // Cleared even when UnInhibit failed, so a second call sends nothing.
    m_cookie.reset();
}

bool ScreenSaverInhibitor::startX11Resets()
{
    if (!x11Connection())
        return false;
    m_x11Resets.start(x11ResetInterval);
    // Reset at once rather than only after the first interval.
    resetX11ScreenSaver();
    qCInfo(lcBoard) << "Screen saver: no session service; resetting the X11 screen saver every"
                    << x11ResetInterval / 1000 << "s";
    return true;
}

void ScreenSaverInhibitor::resetX11ScreenSaver()
{
    xcb_connection_t* connection = x11Connection();
    if (!connection || xcb_connection_has_error(connection)) {
        qCWarning(lcBoard) << "Screen saver: the X11 connection is gone; no more resets";
        // The resets stay stopped until setHeld(true) starts them again.
        m_x11Resets.stop();
        return;
    }
    xcb_force_screen_saver(connection, XCB_SCREEN_SAVER_RESET);
    xcb_flush(connection);
}
