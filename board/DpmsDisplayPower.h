#pragma once

#include "DisplayPower.h"

struct _XDisplay;

// The display off and on through the X server's power management (DPMS). Where there is no X
// server (offscreen, Wayland) or it cannot manage the display's power, the first turnOff() says
// so in the log and nothing happens.
class DpmsDisplayPower : public DisplayPower
{
public:
    DpmsDisplayPower();

    void turnOff() override;
    void turnOn() override;

private:
    bool reachable();

    _XDisplay* m_display = nullptr;
    bool m_told = false;
    // Power management was off before the display was turned off: it is off again at waking,
    // so the X server's own timeouts do not start blanking a board that runs all day.
    bool m_enabledHere = false;
};
