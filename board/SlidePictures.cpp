#include "SlidePictures.h"

#include "SlidePreparer.h"

#include <utility>

SlidePictures::SlidePictures(SlideSurface& shown, SlidePreparer& preparer)
    : m_shown(shown), m_preparer(preparer)
{
}

void SlidePictures::show(SlideSurface&& drawn)
{
    SlideSurface replaced = std::exchange(m_shown, std::move(drawn));
    // Nothing was on screen before the first slide: there is nothing to leave.
    if (!m_keepLeaving || !replaced.isVisible()) {
        recycle(replaced);
        return;
    }
    releaseLeaving(); // a transition cut short by the next slide
    m_leaving.emplace(std::move(replaced));
    m_newLeaving = true;
}

void SlidePictures::replace(SlideSurface&& drawn)
{
    SlideSurface replaced = std::exchange(m_shown, std::move(drawn));
    recycle(replaced);
}

void SlidePictures::keepLeaving(bool keep)
{
    m_keepLeaving = keep;
    if (!keep)
        releaseLeaving();
}

void SlidePictures::releaseLeaving()
{
    if (m_leaving)
        recycle(*m_leaving);
    m_leaving.reset();
    m_newLeaving = false;
}

void SlidePictures::recycle(SlideSurface& picture)
{
    m_preparer.recycle(picture.handOnPixels());
}
