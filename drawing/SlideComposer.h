#pragma once

#include "Menu.h"
#include "SlideContext.h"

#include <QStringList>

// What drawing a slide leaves for the log.
struct ShownSlide {
    // The item references drawn as typed.
    QStringList unresolved;
    // Font sizes and a type that draw the slide other than meant (SlideFindings).
    QStringList findings;
};

// Draws one slide over its painted background: the frame every slide shares, then the body by
// slide type.
namespace SlideComposer
{
// Item references in the slide's texts show as the menu has them at the clock's time. Throws
// DbError when a field does not convert; what was drawn before stays.
ShownSlide fncShowBoard(SlideSurface& surface, const SlideRecord& slide, BoardState& state,
                        const Clock& clock, const Menu& menu = Menu::none());
// A message of the board's own over a picture without text of its own: white, in the middle,
// its lines broken at spaces to fit the width.
void printMessage(SlideSurface& surface, const QString& message);
} // namespace SlideComposer
