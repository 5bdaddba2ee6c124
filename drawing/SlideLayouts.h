#pragma once

#include "SlideContext.h"

// The three body layouts, drawn below a slide's frame from the current drawing position. The
// split layouts end with the footer.
namespace SlideLayouts
{
void drawSingle(const SlideContext& context);
void drawSplitDouble(const SlideContext& context);
void drawSplitDoubleFreeText(const SlideContext& context);
} // namespace SlideLayouts
