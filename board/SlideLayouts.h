#pragma once

class SlideSurface;
class SlideRecord;
struct BoardState;

// The three body layouts, drawn below a slide's frame from the current drawing position.
namespace SlideLayouts {
void drawSingle(SlideSurface& surface, const SlideRecord& slide, BoardState& state);
void drawSplitDouble(SlideSurface& surface, const SlideRecord& slide, BoardState& state);
void drawSplitDoubleFreeText(SlideSurface& surface, const SlideRecord& slide, BoardState& state);
} // namespace SlideLayouts
