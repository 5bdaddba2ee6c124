/*
 * Finds the next redraw moment for a slide: the earliest valid time after now among its schedule's
 * two edges, the next price change of items its text names, and the coming midnight.
 */
#include "SlideMoments.h"

#include "Menu.h"
#include "MenuItemStore.h"
#include "SlideRecord.h"
#include "SlideSchedule.h"

QDateTime SlideMoments::next(const SlideRecord& slide, const Menu& menu, const QDateTime& now)
{
    QDateTime soonest = now.date().addDays(1).startOfDay();
    const auto consider = [&](const QDateTime& moment) {
        if (moment.isValid() && moment > now && moment < soonest)
            soonest = moment;
    };
    const SlideSchedule schedule = SlideSchedule::of(slide);
    for (const QString& edge : {schedule.startText(), schedule.endText()}) {
        // For example, 570 minutes gives 9:30 today, and a negative count is skipped.
        const int minutes = SlideSchedule::minutesOf(edge);
        if (minutes >= 0)
            consider(QDateTime(now.date(), QTime(minutes / 60, minutes % 60)));
    }
    QStringList names;
    for (const QString& column : MenuItemStore::drawnTextColumns())
        names += ItemReferences::namesIn(slide.text(column));
    consider(menu.nextPriceChange(names, now));
    return soonest;
}
