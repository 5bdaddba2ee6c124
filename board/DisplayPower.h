#pragma once

// Turns the screen itself off and on, outside and at the start of the hours it is on. Each
// way a board can reach its screen (the X server, HDMI-CEC) is one; one that cannot reach it
// says so in the log and does nothing.
class DisplayPower
{
public:
    virtual ~DisplayPower() = default;
    virtual void turnOff() = 0;
    virtual void turnOn() = 0;
};
