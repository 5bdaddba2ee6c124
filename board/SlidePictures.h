#pragma once

#include "SlideSurface.h"

#include <optional>
#include <utility>

class SlidePreparer;

// The board's own pictures: the one on screen (the window's surface), which any paint copies as
// it is, and the canvas the next slide is drawn on. While a transition runs, the picture that
// left the screen is kept too, until the transition is over.
class SlidePictures
{
public:
    SlidePictures(SlideSurface& shown, SlidePreparer& preparer);

    // The next slide goes on screen. The one it replaces is kept as leaving() when transitions
    // are kept, else its pixels become the next slide's canvas.
    void show(SlideSurface&& drawn);
    // The slide on screen drawn again (as it now reads, or for the screen's new size or turn):
    // no transition from its old picture.
    void replace(SlideSurface&& drawn);

    // True once for each picture that went on leaving: its transition starts.
    bool takeNewLeaving() { return std::exchange(m_newLeaving, false); }
    void keepLeaving(bool keep);
    bool hasLeaving() const { return m_leaving.has_value(); }
    // Only while hasLeaving().
    const SlideSurface& leaving() const { return *m_leaving; }
    // The transition is over: its pixels become a canvas too.
    void releaseLeaving();

private:
    void recycle(SlideSurface& picture);

    SlideSurface& m_shown;
    SlidePreparer& m_preparer;
    std::optional<SlideSurface> m_leaving;
    bool m_keepLeaving = false;
    bool m_newLeaving = false;
};
