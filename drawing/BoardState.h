#pragma once

#include <QString>

// What a slide leaves for the one drawn after it.
struct BoardState {
    // Replaces the header while not empty: the trouble with the slide's background picture.
    QString boardMessage;
    // The last fetched outdoor temperature, or empty.
    QString temperatureText;
    // The composed date/time/temperature footer of the last split slide.
    QString footerLine;
    bool lineVisible = false;
    QString lineThickness;
};
