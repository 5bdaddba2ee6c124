#pragma once

#include "ItemsCsv.h"
#include "MenuItemStore.h"

#include <QList>
#include <QStringList>

class PriceFormat;

// A stored item that the file changes, and the columns that change it.
struct ItemUpdate {
    MenuItem before;
    MenuItem after;
    // Column names as the header row writes them, in the header's usual order.
    QStringList fields;
};

// What importing a file would do, worked out before anything is written.
struct ImportPlan {
    QList<MenuItem> added;
    QList<ItemUpdate> changed;
    QList<MenuItem> unchanged;
    // Why the file, or each row that cannot be taken, is refused, in line order.
    QList<CsvProblem> refused;
    // The added and changed items, for MenuItemStore::save.
    QList<MenuItemChange> changes;

    // Only a file without a refused row is applied: all of it or nothing.
    bool canApply() const { return refused.isEmpty(); }
};

// Matches a spreadsheet's rows with the stored items. Header columns may come in any order and
// letter case; only Name is required. A column the file leaves out keeps the stored item's
// value (a new item takes the defaults). Items the file does not name are left as they are.
namespace ItemsImport
{
ImportPlan plan(const CsvSheet& sheet, const QList<MenuItem>& stored, const PriceFormat& format);
// Each refusal as a person reads it: "line 7: Price must be ...".
QStringList refusalLines(const ImportPlan& plan);
// What applying the plan does, for the question before it: the items added and changed by
// name (changed ones with their columns) and how many stay unchanged.
QString describe(const ImportPlan& plan);
} // namespace ItemsImport
