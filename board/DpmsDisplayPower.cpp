/*
 * Drives the display's power through the X server's DPMS extension, on the X connection Qt's
 * application holds. Both turnOff() and turnOn() first pass through reachable(), which logs the
 * reason only once. turnOff() forces the off level and switches power management on first if it
 * was off; turnOn() forces the on level and switches it off again only if turnOff() had switched
 * it on.
 */
#include "DpmsDisplayPower.h"

#include "Logging.h"

#include <QGuiApplication>

// After Qt's headers: Xlib's macros (None, Bool, Status) would clash with theirs.
#include <X11/Xlib.h>
#include <X11/extensions/dpms.h>

DpmsDisplayPower::DpmsDisplayPower()
{
    // Null when there is no application yet or it does not run on X11; reachable() then logs the
    // platform name.
    if (const auto* x11 =
            qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr)
        m_display = x11->display();
}

bool DpmsDisplayPower::reachable()
{
    QString why;
    if (!m_display)
        why = QStringLiteral("no X server here (platform %1)").arg(QGuiApplication::platformName());
    else if (!DPMSCapable(m_display))
        why = QStringLiteral("the X server has no display power management (DPMS)");
    if (why.isEmpty())
        return true;
    if (!m_told)
        qCInfo(lcBoard).noquote() << "The display cannot be turned off through X11:" << why;
    m_told = true;
    return false;
}

void DpmsDisplayPower::turnOff()
{
    if (!reachable())
        return;
    CARD16 level = 0;
    BOOL enabled = False;
    // Only the enabled flag is used; the level is filled in because the call takes both.
    DPMSInfo(m_display, &level, &enabled);
    // A level can only be forced while power management is on.
    m_enabledHere = !enabled;
    if (m_enabledHere)
        DPMSEnable(m_display);
    DPMSForceLevel(m_display, DPMSModeOff);
    XFlush(m_display);
    qCInfo(lcBoard) << "X11 display power: off";
}

void DpmsDisplayPower::turnOn()
{
    if (!reachable())
        return;
    DPMSForceLevel(m_display, DPMSModeOn);
    if (m_enabledHere)
        DPMSDisable(m_display);
    m_enabledHere = false;
    XFlush(m_display);
    qCInfo(lcBoard) << "X11 display power: on";
}
