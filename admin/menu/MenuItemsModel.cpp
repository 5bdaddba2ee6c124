/*
 * Backs the Menu Items table: each row pairs the item being edited with the name it was stored
 * under, and a copy of every stored item is kept under that name, so changes and removed can
 * compare the edits with what was loaded. load replaces everything and resets the view; edits come
 * through setData, which stores typed prices as plain text through PriceFormat, and addItem and
 * removeItem change the rows. Before a save, firstProblem checks each row with MenuItemRules and
 * then looks for two rows sharing a name, and renamesLeavingSlides finds renames that would leave
 * slides referring to an old name.
 */
#include "MenuItemsModel.h"

#include "MenuItemRules.h"

#include <QSet>

namespace
{
// The header of each column; the rules' field names, so a problem names its column.
const QStringList& headers()
{
    // Listed in the order of the Column enum, so a column number indexes its header, and columnOf
    // relies on that order to turn a field name back into a column.
    static const QStringList names{MenuItemRules::nameField,          MenuItemRules::priceField,
                                   MenuItemRules::caloriesField,      MenuItemRules::allergensField,
                                   MenuItemRules::soldOutField,       MenuItemRules::nextPriceField,
                                   MenuItemRules::nextPriceFromField, QStringLiteral("Used On")};
    return names;
}
} // namespace

MenuItemsModel::MenuItemsModel(const PriceFormat& format, QObject* parent)
    : QAbstractTableModel(parent), m_format(format)
{
}

void MenuItemsModel::load(const QList<MenuItem>& items,
                          const QHash<QString, QStringList>& slidesByItem)
{
    // Views drop every index between beginResetModel and endResetModel, so all rows can be
    // replaced at once; afterwards each row's stored name equals its item's name, and nothing
    // counts as changed.
    beginResetModel();
    m_rows.clear();
    m_stored.clear();
    m_rows.reserve(items.size());
    for (const MenuItem& item : items) {
        m_rows << Row{item.name, item};
        // m_stored is keyed by the exact stored name, the same text each row keeps as stored.
        m_stored.insert(item.name, item);
    }
    m_slidesByItem = slidesByItem;
    endResetModel();
}

int MenuItemsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int MenuItemsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : columnTotal;
}

QVariant MenuItemsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const MenuItem& item = m_rows[index.row()].item;
    const int column = index.column();
    // Sold Out shows only as a check box and gives no text in any role.
    if (column == SoldOut)
        return role == Qt::CheckStateRole ? QVariant(item.soldOut ? Qt::Checked : Qt::Unchecked)
                                          : QVariant();
    if (role == Qt::TextAlignmentRole && (column == Price || column == PlannedPrice))
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    if (role == Qt::DisplayRole) {
        if (column == UsedOn)
            return slidesUsing(index.row()).join(QStringLiteral(", "));
        return display(item, column);
    }
    if (role == Qt::EditRole) {
        // Editing starts from the price as typedForm gives it, not from the formatted text the
        // cell displays.
        if (column == Price)
            return m_format.typedForm(item.price);
        if (column == PlannedPrice)
            return m_format.typedForm(item.nextPrice);
        return display(item, column);
    }
    return {};
}

QVariant MenuItemsModel::display(const MenuItem& item, int column) const
{
    switch (column) {
    case Name:
        return item.name;
    case Price:
        return m_format.format(item.price);
    case Calories:
        return item.calories;
    case Allergens:
        return item.allergens;
    case PlannedPrice:
        return m_format.format(item.nextPrice);
    case PlannedFrom:
        return item.nextPriceFrom;
    default:
        return {};
    }
}

// A typed price that is no price is kept as typed: the check before a save names it.
QString MenuItemsModel::typedPrice(const QString& typed) const
{
    const QString trimmed = typed.trimmed();
    return m_format.toPlain(trimmed).value_or(trimmed);
}

bool MenuItemsModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid())
        return false;
    MenuItem& item = m_rows[index.row()].item;
    // Sold Out changes only through its check state; any other role there is refused.
    if (index.column() == SoldOut) {
        if (role != Qt::CheckStateRole)
            return false;
        item.soldOut = value.value<Qt::CheckState>() == Qt::Checked;
    } else if (role == Qt::EditRole && index.column() != UsedOn) {
        setField(item, index.column(), value.toString());
    } else {
        return false;
    }
    // Only the edited cell is reported; with no roles named, views refresh every role of it.
    emit dataChanged(index, index);
    return true;
}

void MenuItemsModel::setField(MenuItem& item, int column, const QString& text) const
{
    switch (column) {
    case Name:
        item.name = text.trimmed();
        break;
    case Price:
        item.price = typedPrice(text);
        break;
    case Calories:
        item.calories = text.trimmed();
        break;
    case Allergens:
        item.allergens = text;
        break;
    case PlannedPrice:
        item.nextPrice = typedPrice(text);
        break;
    case PlannedFrom:
        item.nextPriceFrom = text.trimmed();
        break;
    default:
        break;
    }
}

// Used On is read-only, Sold Out is a check box, and every other column is edited as text.
Qt::ItemFlags MenuItemsModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    const Qt::ItemFlags base = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    switch (index.column()) {
    case UsedOn:
        return base;
    case SoldOut:
        return base | Qt::ItemIsUserCheckable;
    default:
        return base | Qt::ItemIsEditable;
    }
}

QVariant MenuItemsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    // Rows are numbered from 1 in the vertical header.
    if (orientation == Qt::Vertical)
        return section + 1;
    return headers().value(section);
}

QStringList MenuItemsModel::slidesUsing(int row) const
{
    // A row added since the load has no stored name and so no slides; other rows look up slides by
    // the key of the stored name, so an unsaved rename still shows the old name's slides.
    const QString& stored = m_rows[row].stored;
    return stored.isEmpty() ? QStringList() : m_slidesByItem.value(MenuItem::key(stored));
}

int MenuItemsModel::addItem()
{
    // The new row has an empty stored name, which changes reports as an addition, and a default
    // MenuItem.
    const int row = int(m_rows.size());
    beginInsertRows({}, row, row);
    m_rows << Row{};
    endInsertRows();
    return row;
}

void MenuItemsModel::removeItem(int row)
{
    // Once the row is gone its stored name is carried by no row, so removed reports it.
    beginRemoveRows({}, row, row);
    m_rows.removeAt(row);
    endRemoveRows();
}

void MenuItemsModel::markAllAvailable()
{
    for (Row& row : m_rows)
        row.item.soldOut = false;
    // Every row is set available, and one dataChanged covers the whole Sold Out column; an empty
    // model sends none.
    if (!m_rows.isEmpty())
        emit dataChanged(index(0, SoldOut), index(int(m_rows.size()) - 1, SoldOut),
                         {Qt::CheckStateRole});
}

QList<MenuItemChange> MenuItemsModel::changes() const
{
    QList<MenuItemChange> changed;
    for (const Row& row : m_rows) {
        // A row with no stored name is always an addition; any other row counts only when its item
        // differs from the copy loaded under that name.
        if (row.stored.isEmpty() || m_stored.value(row.stored) != row.item)
            changed << MenuItemChange{row.stored, row.item};
    }
    return changed;
}

QStringList MenuItemsModel::removed() const
{
    // A stored name that no row still carries has been removed; the names come back sorted.
    QSet<QString> kept;
    for (const Row& row : m_rows)
        kept.insert(row.stored);
    QStringList gone;
    for (auto it = m_stored.cbegin(); it != m_stored.cend(); ++it)
        if (!kept.contains(it.key()))
            gone << it.key();
    gone.sort();
    return gone;
}

bool MenuItemsModel::hasChanges() const
{
    return !changes().isEmpty() || !removed().isEmpty();
}

// A rename in letter case or blanks only, or another row taking the old name, leaves the
// slides' references matching an item.
QList<MenuItemsModel::Rename> MenuItemsModel::renamesLeavingSlides() const
{
    // Keys of all current names are gathered before the scan, so the test below also sees names of
    // rows after the one being checked.
    QSet<QString> names;
    for (const Row& row : m_rows)
        names.insert(MenuItem::key(row.item.name));
    QList<Rename> renames;
    for (int row = 0; row < m_rows.size(); ++row) {
        const Row& each = m_rows[row];
        // Added rows have no slides to lose, and a stored name whose key any row still has is
        // passed over.
        if (each.stored.isEmpty() || names.contains(MenuItem::key(each.stored)))
            continue;
        const QStringList slides = slidesUsing(row);
        if (!slides.isEmpty())
            renames << Rename{each.stored, each.item.name, slides};
    }
    return renames;
}

std::optional<MenuItemsModel::Problem> MenuItemsModel::firstProblem() const
{
    // Rows are checked in order and the first rule problem wins; names are compared only when
    // every row passes.
    QList<MenuItem> items;
    for (int row = 0; row < m_rows.size(); ++row) {
        if (const auto problem = MenuItemRules::firstProblem(m_rows[row].item, m_format)) {
            // The rules' messages name their field.
            return Problem{row, columnOf(problem->field),
                           QStringLiteral("%1: %2").arg(describeRow(row), problem->message)};
        }
        items << m_rows[row].item;
    }
    const auto duplicate = MenuItemRules::firstDuplicateName(items);
    if (!duplicate)
        return std::nullopt;
    QList<int> rows;
    // Finds the first two rows with the duplicate's key and points at the second: if 0-based rows
    // 1 and 4 share a name, the problem is on row 4 and its message says it must differ from row
    // 2.
    for (int row = 0; row < m_rows.size() && rows.size() < 2; ++row)
        if (MenuItem::key(m_rows[row].item.name) == MenuItem::key(*duplicate))
            rows << row;
    return Problem{rows.last(), Name,
                   QStringLiteral("%1: %2 must differ from that of row %3.")
                       .arg(describeRow(rows.last()), MenuItemRules::nameField)
                       .arg(rows.first() + 1)};
}

MenuItemsModel::Column MenuItemsModel::columnOf(const QString& field)
{
    // A field name that is not among the headers falls back to the Name column.
    const int column = int(headers().indexOf(field));
    return column < 0 ? Name : Column(column);
}

QString MenuItemsModel::describeRow(int row) const
{
    // Rows are numbered from 1 for people: a nameless row reads "Row 3", a named one "Row 3
    // ("Tea")".
    const QString name = m_rows[row].item.name;
    if (name.isEmpty())
        return QStringLiteral("Row %1").arg(row + 1);
    return QStringLiteral("Row %1 (\"%2\")").arg(row + 1).arg(name);
}
