#pragma once

#include <QString>

class Settings;

// How one slide gives way to the next: at once, or through a cross-fade of its own length, as
// the settings SlideTransition ("Cut" or "Fade") and TransitionMs say.
struct SlideTransition {
    enum class Kind { Cut, Fade };
    static constexpr int defaultMs = 500;
    static constexpr int shortestMs = 200;
    static constexpr int longestMs = 2000;

    Kind kind = Kind::Cut;
    int ms = defaultMs;

    // Empty texts give the defaults. An unknown kind is read as a cut, a length that is no
    // number as the default and one outside the range as its nearest end; problem then says so.
    static SlideTransition fromTexts(const QString& kind, const QString& ms, QString* problem);
    // From the settings; what cannot be read gives the defaults.
    static SlideTransition read(const Settings& settings, QString* problem);

    bool operator==(const SlideTransition& other) const
    {
        return kind == other.kind && ms == other.ms;
    }
};
