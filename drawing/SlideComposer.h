#pragma once

#include "SlideContext.h"

// Draws one slide over its painted background: the frame every slide shares, then the body by
// slide type.
namespace SlideComposer
{
// Throws DbError when a field does not convert; what was drawn before stays.
void fncShowBoard(SlideSurface& surface, const SlideRecord& slide, BoardState& state,
                  const Clock& clock);
} // namespace SlideComposer
