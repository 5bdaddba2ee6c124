#pragma once

#include <QDateTime>

class Menu;
class SlideRecord;

// The moments at which a slide on screen must change although nobody edited anything.
namespace SlideMoments
{
// The first moment after now at which the slide must be looked at again: its time window opens
// or closes, a planned price of an item it shows comes into force, or the day ends and with it
// the day's list.
QDateTime next(const SlideRecord& slide, const Menu& menu, const QDateTime& now);
} // namespace SlideMoments
