#pragma once

#include "MenuItem.h"
#include "MenuItemStore.h"
#include "PriceFormat.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QStringList>
#include <optional>

// The menu items as the window edits them, one row an item. It keeps the items as they were
// read, so it can tell what was changed, added or removed, and it checks every row before a
// save. Prices show formatted and are taken as typed, plainly or in the locale's form.
class MenuItemsModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { Name, Price, Calories, Allergens, SoldOut, PlannedPrice, PlannedFrom, UsedOn };
    static constexpr int columnTotal = UsedOn + 1;

    // A row that cannot be saved: where it is and what a person reads about it.
    struct Problem {
        int row;
        Column column;
        QString message;
    };

    explicit MenuItemsModel(const PriceFormat& format, QObject* parent = nullptr);

    // The items as stored, and for each item key the slides that use it. Nothing is unsaved
    // afterwards.
    void load(const QList<MenuItem>& items, const QHash<QString, QStringList>& slidesByItem);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // An item renamed while slides refer to its stored name, which no row has any longer.
    struct Rename {
        QString from;
        QString to;
        QStringList slides;
    };

    const MenuItem& item(int row) const { return m_rows[row].item; }
    // The name the row's item is stored under; empty for an item added since the load.
    const QString& storedName(int row) const { return m_rows[row].stored; }
    // The names of the slides whose texts refer to the row's item as stored, in slide order:
    // a rename not yet saved changes nothing the slides show.
    QStringList slidesUsing(int row) const;

    // Adds an empty item at the end and gives its row.
    int addItem();
    void removeItem(int row);
    void markAllAvailable();

    // What a save must write: rows changed or added, and the stored names of rows removed.
    QList<MenuItemChange> changes() const;
    QStringList removed() const;
    bool hasChanges() const;
    // The renames that would leave slides referring to an item that no longer exists.
    QList<Rename> renamesLeavingSlides() const;
    // The first row that breaks an item's rule, or the second of two rows with one name.
    std::optional<Problem> firstProblem() const;

private:
    struct Row {
        // The name as stored; empty for an item added since the load.
        QString stored;
        MenuItem item;
    };

    QVariant display(const MenuItem& item, int column) const;
    QString typedPrice(const QString& typed) const;
    void setField(MenuItem& item, int column, const QString& text) const;
    static Column columnOf(const QString& field);
    QString describeRow(int row) const;

    PriceFormat m_format;
    QList<Row> m_rows;
    QHash<QString, MenuItem> m_stored;
    QHash<QString, QStringList> m_slidesByItem;
};
