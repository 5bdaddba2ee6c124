/*
 * Returns the index of the screen whose left edge is smallest for "left" or largest for "right";
 * otherwise, or with no screens, primary.
 */
#include "ScreenPlacement.h"

namespace ScreenPlacement
{

int chooseScreen(const QString& position, const QList<QRect>& screens, int primary)
{
    const bool left = position == QLatin1String("left");
    const bool right = position == QLatin1String("right");
    if ((!left && !right) || screens.isEmpty())
        return primary;
    int chosen = 0;
    for (int i = 1; i < screens.size(); ++i) {
        const int x = screens.at(i).left();
        const int best = screens.at(chosen).left();
        // Strict comparison: among screens with equal edges, the lowest index stays.
        if ((left && x < best) || (right && x > best))
            chosen = i;
    }
    return chosen;
}

} // namespace ScreenPlacement
