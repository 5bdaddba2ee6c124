#pragma once

#include <QString>

// How the board times its slide changes, as the setting SlideClock says: Pass (each slide for
// its own time from when it went up) or Wall (anchored to the wall clock, so boards showing
// the same list change together).
class SlideClockSetting
{
public:
    enum class Mode { Pass, Wall };

    // Empty is Pass; a value it does not know is Pass too, logged once for as long as it stays.
    void take(const QString& stored);
    Mode mode() const { return m_mode; }

private:
    Mode m_mode = Mode::Pass;
    QString m_unknownLogged;
};
