/*
 * Keeps a table's keys and listed columns in memory, in the caller's order, as read at
 * construction. m_position indexes m_keys, and m_listed stays parallel to it. After a delete,
 * m_deleted marks a state with no current row. The current row is read by key on demand and
 * cached. Writes collect in m_pending until update turns them into one INSERT or UPDATE and copies
 * the listed values into the in-memory list.
 */
#include "EditorRecordset.h"

#include "BoardDatabase.h"
#include "BoardSchema.h"
#include "engine/SqlDialect.h"

#include <QDate>
#include <QRegularExpression>
#include <QSqlRecord>

EditorRecordset::EditorRecordset(BoardDatabase& db, const QString& table, const QString& orderBy,
                                 const QStringList& listedColumns)
    : m_db(db), m_table(table), m_listedColumns(listedColumns)
{
    // The row key is selected first, so value(0) is the key and value(i + 1) is listed column i.
    QSqlQuery keys = m_db.run(
        QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
            .arg((QStringList{db.dialect().rowKey()} + listedColumns).join(QStringLiteral(", ")),
                 table, db.dialect().order(orderBy)));
    while (keys.next()) {
        m_keys << keys.value(0).toLongLong();
        QHash<QString, QVariant> listed;
        for (int i = 0; i < listedColumns.size(); ++i)
            listed.insert(listedColumns.at(i), keys.value(i + 1));
        m_listed << SlideRecord(std::move(listed));
    }
    // A non-empty list starts on its first row. An empty one starts at -1, both before-first and
    // after-last.
    m_position = m_keys.isEmpty() ? -1 : 0;
}

void EditorRecordset::moveFirst()
{
    if (isEmpty())
        throw DbError::noCurrentRow();
    m_position = 0;
    m_deleted = false;
}

void EditorRecordset::moveLast()
{
    if (isEmpty())
        throw DbError::noCurrentRow();
    m_position = recordCount() - 1;
    m_deleted = false;
}

void EditorRecordset::moveNext()
{
    // After a delete the row that took the deleted one's place is the next one (or, after the
    // last row, the position after it).
    if (m_deleted) {
        m_deleted = false;
        return;
    }
    if (isEof())
        throw DbError::noCurrentRow();
    // From the last row this reaches recordCount(), which is after-last. A further moveNext
    // throws.
    ++m_position;
}

void EditorRecordset::movePrevious()
{
    // After a delete, m_position already holds the row that followed. For example, deleting row 3
    // of 5 leaves position 3, and movePrevious goes to 2, the row before the deleted one.
    if (isBof() || isEmpty())
        throw DbError::noCurrentRow();
    --m_position;
    m_deleted = false;
}

qint64 EditorRecordset::currentKey() const
{
    // After a delete m_position can still be in range, but it points at the row that followed, so
    // the flag is checked first.
    if (m_deleted || isBof() || isEof())
        throw DbError::noCurrentRow();
    return m_keys.at(m_position);
}

void EditorRecordset::moveTo(int position)
{
    if (position < 0 || position >= recordCount())
        throw DbError::noCurrentRow();
    m_position = position;
    m_deleted = false;
}

int EditorRecordset::position() const
{
    return (m_deleted || isBof() || isEof()) ? -1 : m_position;
}

SlideRecord EditorRecordset::current() const
{
    const qint64 key = currentKey();
    // The row is re-read only when the current key differs from the cached one. update and
    // deleteCurrent drop the cache, so a written row is read fresh.
    if (!m_readRow || m_readRow->first != key)
        m_readRow.emplace(key, readRow(key));
    return m_readRow->second;
}

SlideRecord EditorRecordset::readRow(qint64 key) const
{
    QSqlQuery row = m_db.run(
        QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(m_table, m_db.dialect().rowKey()),
        {key});
    if (!row.next())
        throw DbError::noCurrentRow(); // deleted by another program meanwhile
    QHash<QString, QVariant> values;
    const QSqlRecord fields = row.record();
    for (int i = 0; i < fields.count(); ++i)
        values.insert(fields.fieldName(i), fields.value(i));
    return SlideRecord(std::move(values));
}

void EditorRecordset::addNew()
{
    m_pending.clear();
    m_adding = true;
}

void EditorRecordset::setValue(const QString& column, const QVariant& value)
{
    // Column names become part of the statement text, so only plain names are taken.
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!plainName.match(column).hasMatch())
        throw DbError(DbError::Kind::ProviderFailure,
                      QStringLiteral("'%1' is not a column name").arg(column));
    // Pending values keep their order and repeats; update keeps the last value given for a column.
    m_pending.append({column, storedForm(column, value)});
}

QVariant EditorRecordset::storedForm(const QString& column, const QVariant& value)
{
    if (BoardSchema::isYesNoColumn(column))
        return (value.isNull() || value.toLongLong() == 0) ? 0 : -1;
    if (value.userType() == QMetaType::QDate)
        return value.toDate().toString(Qt::ISODate);
    if (!value.isNull())
        return value.toString();
    return value;
}

void EditorRecordset::noteListedValues(int position, const QList<QPair<QString, QVariant>>& values)
{
    // A position outside the list is ignored, e.g. -1 when there is no current row.
    if (position < 0 || position >= m_listed.size())
        return;
    SlideRecord& listed = m_listed[position];
    for (const auto& [column, value] : values)
        if (m_listedColumns.contains(column))
            listed.set(column, value);
}

void EditorRecordset::update()
{
    QStringList columns;
    QVariantList values;
    // A repeated column keeps its first place and takes the later value. For example, A=1, B=2,
    // A=3 gives columns A, B with values 3, 2.
    for (const auto& [column, value] : m_pending) {
        const int existing = columns.indexOf(column);
        if (existing >= 0) {
            values[existing] = value;
            continue;
        }
        columns << column;
        values << value;
    }
    if (m_adding) {
        QStringList marks;
        for (int i = 0; i < columns.size(); ++i)
            marks << QStringLiteral("?");
        const QString sql = columns.isEmpty()
                                ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(m_table)
                                : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                      .arg(m_table, columns.join(", "), marks.join(", "));
        // The new key and an empty listed record join at the end, and the position moves there
        // before noteListedValues below, so the new row's listed columns are filled in.
        m_keys << m_db.insert(sql, values);
        m_listed << SlideRecord();
        m_position = recordCount() - 1;
        m_deleted = false;
        m_adding = false;
    } else if (!columns.isEmpty()) {
        const qint64 key = currentKey();
        QStringList assignments;
        for (const QString& column : columns)
            assignments << column + QStringLiteral(" = ?");
        // The key goes last to match the WHERE placeholder after the SET values.
        values << key;
        const QSqlQuery updated =
            m_db.run(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                         .arg(m_table, assignments.join(", "), m_db.dialect().rowKey()),
                     values);
        // Another program may have deleted the row meanwhile: nothing was written then.
        if (updated.numRowsAffected() == 0)
            throw DbError(DbError::Kind::ProviderFailure,
                          QStringLiteral("the record no longer exists; another program may have "
                                         "deleted it"));
    }
    noteListedValues(m_position, m_pending);
    m_readRow.reset();
    m_pending.clear();
}

void EditorRecordset::cancelUpdate()
{
    m_pending.clear();
    m_adding = false;
}

void EditorRecordset::deleteCurrent()
{
    const qint64 key = currentKey();
    m_db.run(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(m_table, m_db.dialect().rowKey()),
             {key});
    // Removing at the position leaves it on the following row, or at recordCount() (after-last)
    // when the last row was deleted.
    m_keys.removeAt(m_position);
    m_listed.removeAt(m_position);
    m_readRow.reset();
    m_deleted = true;
}
