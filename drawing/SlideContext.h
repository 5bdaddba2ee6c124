#pragma once

class Clock;
class SlideRecord;
class SlideFindings;
class SlideSurface;
class SlideTexts;
struct BoardState;

// What the drawing of one slide works on: the surface, the slide, the board's state, the time
// of the drawing, the slide's texts as shown and what the drawing found to log.
struct SlideContext {
    SlideSurface& surface;
    const SlideRecord& slide;
    BoardState& state;
    const Clock& clock;
    SlideTexts& texts;
    SlideFindings& findings;
};
