#include "SlideLayouts.h"

#include "BoardState.h"
#include "SlideRecord.h"
#include "SlideSurface.h"

// The bodies come with the section drawing; until then a slide shows its frame.
namespace SlideLayouts {
void drawSingle(SlideSurface&, const SlideRecord&, BoardState&) {}
void drawSplitDouble(SlideSurface&, const SlideRecord&, BoardState&) {}
void drawSplitDoubleFreeText(SlideSurface&, const SlideRecord&, BoardState&) {}
} // namespace SlideLayouts
