#pragma once

class Clock;
class SlideRecord;
class SlideSurface;
struct BoardState;

// What the drawing of one slide works on: the surface, the slide, the board's state and the
// time of the drawing.
struct SlideContext {
    SlideSurface& surface;
    const SlideRecord& slide;
    BoardState& state;
    const Clock& clock;
};
