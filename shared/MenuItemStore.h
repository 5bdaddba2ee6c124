#pragma once

#include "Menu.h"
#include "MenuItem.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <optional>

class BoardDatabase;

// An item as an edit leaves it; original names the row it replaces (empty for a new item), so
// an item can be renamed.
struct MenuItemChange {
    QString original;
    MenuItem item;
};

// Tables MenuItems and MenuItemBoardPrices: reading and writing the menu. Every statement that
// touches the items lives here. All calls throw DbError.
namespace MenuItemStore
{
// Every item, in name order without regard to letter case.
QList<MenuItem> readAll(BoardDatabase& db);
// Writes the changes and removes the items named in removed, in one transaction: all of it or,
// on any failure (a locked database too), nothing.
void save(BoardDatabase& db, const QList<MenuItemChange>& changes, const QStringList& removed = {});
// One board's own prices, by MenuItem::key of the item's name.
QHash<QString, QString> boardPrices(BoardDatabase& db, const QString& boardName);
// The menu as that board shows it, with the settings' style. A database without the tables
// (one that could not take them) gives an empty menu, logged.
Menu readMenu(BoardDatabase& db, const QString& boardName);
// A stamp that differs once another connection has written to the database, so a menu read
// before still holds while it is equal; nothing where the engine cannot tell.
std::optional<qint64> changeStamp(BoardDatabase& db);
// The texts a board draws, where slides refer to items.
const QStringList& drawnTextColumns();
// For each item key, the names of the slides whose texts refer to it, in slide name order.
QHash<QString, QStringList> slidesUsing(BoardDatabase& db);
} // namespace MenuItemStore
