/*
 * Turns a parsed sheet into an ImportPlan without writing anything: the header row is mapped to
 * columns, then each later row is matched by its name's key to a stored item, merged into a copy
 * of it, checked by MenuItemRules and sorted into added, changed, unchanged or refused. Planning
 * holds the state across rows: the stored items by key, the line where each name was first seen,
 * and the plan being built. Rows must be fed in file order, so a duplicate name is refused against
 * the earlier line. refusalLines and describe turn a finished plan into the text the import dialog
 * shows.
 */
#include "ItemsImport.h"

#include "MenuItemRules.h"
#include "PriceFormat.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <variant>

namespace
{
// The columns a header may name; allColumns fixes the order in which they are listed in a message.
enum class Column { Name, Price, Calories, Allergens, SoldOut };

const std::array<Column, 5> allColumns{Column::Name, Column::Price, Column::Calories,
                                       Column::Allergens, Column::SoldOut};

// A column's header text is the rules' field name, so a refusal from MenuItemRules names the same
// column the file does.
QString columnName(Column column)
{
    switch (column) {
    case Column::Name:
        return MenuItemRules::nameField;
    case Column::Price:
        return MenuItemRules::priceField;
    case Column::Calories:
        return MenuItemRules::caloriesField;
    case Column::Allergens:
        return MenuItemRules::allergensField;
    case Column::SoldOut:
        return MenuItemRules::soldOutField;
    }
    return {};
}

// Compares a header cell with each column's name, ignoring surrounding blanks and letter case; a
// cell that matches none gives nullopt.
std::optional<Column> columnNamed(const QString& text)
{
    const QString wanted = text.trimmed().toCaseFolded();
    for (const Column column : allColumns) {
        if (columnName(column).toCaseFolded() == wanted)
            return column;
    }
    return std::nullopt;
}

// Where each column of the header row stands in every row.
class Header
{
public:
    static std::variant<Header, QString> read(const QStringList& names);

    bool has(Column column) const { return m_index.contains(column); }
    QString value(const CsvRow& row, Column column) const
    {
        // Spreadsheets may leave out the empty cells at a row's end.
        return row.fields.value(m_index.value(column));
    }
    qsizetype width() const { return m_width; }

private:
    QHash<Column, qsizetype> m_index;
    qsizetype m_width = 0;
};

// Stops at the first bad header cell and returns its message in place of a Header: an empty name,
// an unknown name, or a column named twice. The width is the header's cell count, which itemFrom
// uses to tell extra cells from trailing blanks.
std::variant<Header, QString> Header::read(const QStringList& names)
{
    Header header;
    header.m_width = names.size();
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (names[i].trimmed().isEmpty())
            return QStringLiteral("Column %1 of the header row has no name.").arg(i + 1);
        const std::optional<Column> column = columnNamed(names[i]);
        if (!column) {
            QStringList known;
            for (const Column each : allColumns)
                known.append(columnName(each));
            return QStringLiteral("Column \"%1\" is not one of %2.")
                .arg(names[i].trimmed(), known.join(QLatin1String(", ")));
        }
        if (header.has(*column))
            return QStringLiteral("Column \"%1\" is named twice.").arg(columnName(*column));
        header.m_index.insert(*column, i);
    }
    // Name is the only required column, since rows are matched to stored items by it.
    if (!header.has(Column::Name))
        return QStringLiteral("The header row has no %1 column.").arg(MenuItemRules::nameField);
    return header;
}

// Accepted in any letter case; an empty cell counts as No, and any other word gives nullopt, which
// refuses the row.
std::optional<bool> soldOutFrom(const QString& text)
{
    static const QStringList yes{"yes", "true", "1", "-1", "x"};
    static const QStringList no{"no", "false", "0", ""};
    const QString word = text.trimmed().toCaseFolded();
    if (yes.contains(word))
        return true;
    if (no.contains(word))
        return false;
    return std::nullopt;
}

// "3.5" and "3.50" are the same price; a spreadsheet drops the zero of a number cell, which
// is no reason to change the stored text.
QString valueOf(const QString& plain)
{
    // Trailing zeros are stripped only when there is a point, so "30" stays "30"; then leading
    // zeros go, keeping at least one character: "3.50" gives "3.5", "2.0" gives "2", "007" gives
    // "7". The result serves only for comparing.
    QString value = plain;
    if (value.contains(QLatin1Char('.'))) {
        while (value.endsWith(QLatin1Char('0')))
            value.chop(1);
        if (value.endsWith(QLatin1Char('.')))
            value.chop(1);
    }
    while (value.size() > 1 && value.startsWith(QLatin1Char('0')))
        value.remove(0, 1);
    return value;
}

// The item as the row leaves it, starting from the stored one; or why the row is refused.
std::variant<MenuItem, QString> itemFrom(const CsvRow& row, const Header& header, MenuItem item,
                                         const PriceFormat& format)
{
    // Cells past the header's width are allowed only when all are blank; any text there refuses
    // the row.
    if (row.fields.size() > header.width() &&
        !std::all_of(row.fields.cbegin() + header.width(), row.fields.cend(),
                     [](const QString& field) { return field.trimmed().isEmpty(); }))
        return QStringLiteral("The row has %1 cells, but the header names %2 columns.")
            .arg(row.fields.size())
            .arg(header.width());
    // Name is always taken from the row, the other columns only when the header has them, so a
    // missing column keeps the stored or default value.
    item.name = header.value(row, Column::Name).trimmed();
    if (header.has(Column::Price)) {
        const QString typed = header.value(row, Column::Price);
        // A text that is no price is kept as it stands; the rules refuse it, naming the field.
        const std::optional<QString> price = format.toPlain(typed);
        // A parsed price replaces the stored one only when its value differs, so "3.5" in the file
        // leaves a stored "3.50" as it is and the item stays unchanged.
        if (!price)
            item.price = typed.trimmed();
        else if (valueOf(*price) != valueOf(item.price))
            item.price = *price;
    }
    if (header.has(Column::Calories))
        item.calories = header.value(row, Column::Calories).trimmed();
    if (header.has(Column::Allergens))
        item.allergens = header.value(row, Column::Allergens);
    // The rules check the merged item before Sold Out is read, so a rule problem is reported ahead
    // of a bad Sold Out cell.
    if (const auto problem = MenuItemRules::firstProblem(item, format))
        return problem->message;
    if (header.has(Column::SoldOut)) {
        const std::optional<bool> soldOut = soldOutFrom(header.value(row, Column::SoldOut));
        if (!soldOut)
            return QStringLiteral("%1 must be Yes or No.").arg(MenuItemRules::soldOutField);
        item.soldOut = *soldOut;
    }
    return item;
}

// Compares only these five fields and lists the changed ones in this fixed order, whatever order
// the header used.
QStringList changedFields(const MenuItem& before, const MenuItem& after)
{
    QStringList fields;
    const auto note = [&fields](bool changed, const QString& field) {
        if (changed)
            fields.append(field);
    };
    note(before.name != after.name, MenuItemRules::nameField);
    note(before.price != after.price, MenuItemRules::priceField);
    note(before.calories != after.calories, MenuItemRules::caloriesField);
    note(before.allergens != after.allergens, MenuItemRules::allergensField);
    note(before.soldOut != after.soldOut, MenuItemRules::soldOutField);
    return fields;
}

class Planning
{
public:
    Planning(const QList<MenuItem>& stored, const PriceFormat& format) : m_format(format)
    {
        // Stored items are found by key rather than by exact name; if two stored names share a
        // key, the later one is kept.
        for (const MenuItem& item : stored)
            m_stored.insert(MenuItem::key(item.name), item);
    }

    void take(const CsvRow& row, const Header& header)
    {
        // An empty key, a row with no name, is never recorded as seen, so each nameless row goes
        // on to itemFrom rather than being refused as a duplicate.
        const QString key = MenuItem::key(header.value(row, Column::Name));
        if (!key.isEmpty() && m_lines.contains(key)) {
            refuse(row, QStringLiteral("The name \"%1\" is on line %2 already.")
                            .arg(header.value(row, Column::Name).trimmed())
                            .arg(m_lines.value(key)));
            return;
        }
        // The name is recorded before the row is checked, so a later row with the same name is
        // refused as a duplicate even when this row is itself refused.
        if (!key.isEmpty())
            m_lines.insert(key, row.line);
        // A nameless row looks up the empty key; unless a stored item has that key, it counts as
        // new and starts from a default MenuItem.
        const auto stored = m_stored.constFind(key);
        const bool isNew = stored == m_stored.cend();
        const MenuItem before = isNew ? MenuItem{} : *stored;
        const auto taken = itemFrom(row, header, before, m_format);
        if (const auto* why = std::get_if<QString>(&taken))
            refuse(row, *why);
        else if (isNew)
            add(std::get<MenuItem>(taken));
        else
            update(before, std::get<MenuItem>(taken));
    }

    ImportPlan result() const { return m_plan; }

private:
    void refuse(const CsvRow& row, const QString& why) { m_plan.refused.append({row.line, why}); }

    void add(const MenuItem& item)
    {
        m_plan.added.append(item);
        m_plan.changes.append({QString(), item});
    }

    // A merge that leaves every field equal counts as unchanged and writes nothing. Otherwise the
    // change pairs the stored name with the new item, as add pairs an empty name with a new one;
    // since rows are matched by key, any change of name here leaves the key the same.
    void update(const MenuItem& before, const MenuItem& after)
    {
        if (before == after) {
            m_plan.unchanged.append(after);
            return;
        }
        m_plan.changed.append({before, after, changedFields(before, after)});
        m_plan.changes.append({before.name, after});
    }

    const PriceFormat& m_format;
    QHash<QString, MenuItem> m_stored;
    // The line of each name in the file so far.
    QHash<QString, int> m_lines;
    ImportPlan m_plan;
};
} // namespace

// Stops at the first problem with the file as a whole (an unreadable sheet, no rows, or a bad
// header) and returns it as the one refusal; otherwise every row after the header is planned.
ImportPlan ItemsImport::plan(const CsvSheet& sheet, const QList<MenuItem>& stored,
                             const PriceFormat& format)
{
    ImportPlan plan;
    if (sheet.problem) {
        plan.refused.append(*sheet.problem);
        return plan;
    }
    if (sheet.rows.isEmpty()) {
        plan.refused.append({1, QStringLiteral("The file is empty; its first line names the "
                                               "columns, such as Name,Price.")});
        return plan;
    }
    const CsvRow& headerRow = sheet.rows.first();
    const auto header = Header::read(headerRow.fields);
    if (const auto* why = std::get_if<QString>(&header)) {
        plan.refused.append({headerRow.line, *why});
        return plan;
    }
    Planning planning(stored, format);
    for (qsizetype i = 1; i < sheet.rows.size(); ++i)
        planning.take(sheet.rows[i], std::get<Header>(header));
    return planning.result();
}

// A refusal with a line of 0 or less has no line to show, so only its message is given.
QStringList ItemsImport::refusalLines(const ImportPlan& plan)
{
    QStringList lines;
    for (const CsvProblem& refusal : plan.refused)
        lines << (refusal.line > 0
                      ? QStringLiteral("line %1: %2").arg(refusal.line).arg(refusal.message)
                      : refusal.message);
    return lines;
}

// A long list is cut: the question must still fit on the screen.
static QString listed(const QStringList& names)
{
    // At most 15 names are shown: 20 names give the first 15 followed by " and 5 more".
    constexpr int shownNames = 15;
    QString text = names.mid(0, shownNames).join(QStringLiteral(", "));
    if (names.size() > shownNames)
        text += QStringLiteral(" and %1 more").arg(names.size() - shownNames);
    return text;
}

// The Added and Changed lines appear only when they have items, the Unchanged count always, so an
// empty plan describes as "Unchanged: 0".
QString ItemsImport::describe(const ImportPlan& plan)
{
    QStringList added;
    for (const MenuItem& item : plan.added)
        added << item.name;
    QStringList changed;
    for (const ItemUpdate& update : plan.changed)
        changed << QStringLiteral("%1 (%2)").arg(update.after.name,
                                                 update.fields.join(QStringLiteral(", ")));
    QStringList lines;
    if (!added.isEmpty())
        lines << QStringLiteral("Added (%1): %2").arg(added.size()).arg(listed(added));
    if (!changed.isEmpty())
        lines << QStringLiteral("Changed (%1): %2").arg(changed.size()).arg(listed(changed));
    lines << QStringLiteral("Unchanged: %1").arg(plan.unchanged.size());
    return lines.join(QLatin1Char('\n'));
}
