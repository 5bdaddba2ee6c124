#pragma once

#include "InstallFolder.h"
#include "NamedFailureLogs.h"
#include "PictureCache.h"

#include <functional>

class Clock;
class SlideRecord;
class QColor;
class SlideSurface;
struct BoardState;

// Paints what lies under a slide's text: its temperature read, a cleared surface in the slide's
// colour, and its background picture, or the board message when the picture fails. Also paints
// the fallback screen. SlideDrawer draws every slide through it.
class BackgroundPainter
{
public:
    BackgroundPainter(const InstallFolder& folder, const Clock& clock);

    // Returns after the background is painted. Throws DbError when a field does not convert;
    // the surface then shows the fallback screen, so a slide that fails is never black.
    void paintSlideBackground(const SlideRecord& slide, SlideSurface& surface, BoardState& state,
                              const std::function<QString()>& weather);
    // One colour over the whole surface, in place of a background picture.
    void paintColour(SlideSurface& surface, const QColor& colour);
    // The fallback picture over the whole surface, no lines. When that picture cannot be
    // loaded either, a picture drawn in code: the screen is never black.
    void paintFallbackScreen(SlideSurface& surface);
    PictureCache& pictureCache() { return m_backgrounds; }
    const PictureCache& pictureCache() const { return m_backgrounds; }

private:
    // No line, nothing printed and the default font: what each new background starts from.
    static void startAfresh(SlideSurface& surface);
    void paintPicture(SlideSurface& surface, const QString& path);
    bool paintDefaultBoard(SlideSurface& surface);
    void paintBackgroundPicture(const SlideRecord& slide, SlideSurface& surface, BoardState& state);

    InstallFolder m_folder;
    PictureCache m_backgrounds;
    // Keyed by file: a picture that fails is tried again at every turn of its slide.
    NamedFailureLogs m_pictureLogs;
};
