#pragma once

#include <QList>
#include <QRect>
#include <QString>

// Which screen the board fills: "left" is the screen whose left edge lies furthest left,
// "right" the one furthest right, anything else (compared with letter case) the primary one.
namespace ScreenPlacement
{
int chooseScreen(const QString& position, const QList<QRect>& screens, int primary);
}
