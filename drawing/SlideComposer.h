#pragma once

#include "Menu.h"
#include "SlideContext.h"

#include <QStringList>

// Draws one slide over its painted background: the frame every slide shares, then the body by
// slide type.
namespace SlideComposer
{
// Item references in the slide's texts show as the menu has them at the clock's time. Gives
// the references drawn as typed. Throws DbError when a field does not convert; what was drawn
// before stays.
QStringList fncShowBoard(SlideSurface& surface, const SlideRecord& slide, BoardState& state,
                         const Clock& clock, const Menu& menu = Menu::none());
// A message of the board's own over a picture without text of its own: white, in the middle,
// its lines broken at spaces to fit the width.
void printMessage(SlideSurface& surface, const QString& message);
} // namespace SlideComposer
