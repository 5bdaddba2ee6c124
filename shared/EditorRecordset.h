#pragma once

#include "SlideRecord.h"

#include <QList>
#include <QStringList>
#include <QVariant>
#include <optional>

class BoardDatabase;

// An updatable list over one table, as the record editors use it: the keys in order when
// opened; a position before the first row, on a row, or after the last; moves; add, update
// and delete of the current row; fields read and written by column name. The current row is
// read once when it is first asked for, so a step through a long list costs one read.
class EditorRecordset
{
public:
    // orderBy is a fixed text of the caller's, never user input. The listed columns of every
    // row are read at opening, for a list of all rows beside the editor; they follow the
    // updates made here.
    EditorRecordset(BoardDatabase& db, const QString& table, const QString& orderBy,
                    const QStringList& listedColumns = {});

    int recordCount() const { return int(m_keys.size()); }
    // An empty list is before-first and after-last at once.
    bool isBof() const { return isEmpty() || m_position < 0; }
    bool isEof() const { return isEmpty() || m_position >= recordCount(); }
    bool isEmpty() const { return m_keys.isEmpty(); }

    // Every move throws DbError(NoCurrentRow) when it cannot be made: next past after-last,
    // previous before before-first, first or last on an empty list.
    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();
    // Onto the row at that place in the list, counted from 0; throws DbError(NoCurrentRow)
    // outside the list.
    void moveTo(int position);
    // The place of the current row, counted from 0; -1 when there is none.
    int position() const;
    // The listed columns of the row at that place.
    const SlideRecord& listedRow(int position) const { return m_listed.at(position); }

    // The form a value is stored in: yes/no columns as -1 or 0, dates as ISO text, the rest
    // as text (Null stays Null).
    static QVariant storedForm(const QString& column, const QVariant& value);

    // The current row as stored now; throws DbError(NoCurrentRow) off a row or after delete.
    SlideRecord current() const;
    QString text(const QString& column) const { return current().text(column); }

    // Starts a new row; values set until update() make it, and it joins the list at the end.
    void addNew();
    bool isAddingNew() const { return m_adding; }
    void setValue(const QString& column, const QVariant& value);
    // Writes the values set since the last update, in one statement: nothing half written.
    void update();
    void cancelUpdate();
    // Deletes the current row; afterwards there is no current row until the next move.
    void deleteCurrent();

private:
    qint64 currentKey() const;
    SlideRecord readRow(qint64 key) const;
    void noteListedValues(int position, const QList<QPair<QString, QVariant>>& values);

    BoardDatabase& m_db;
    QString m_table;
    QList<qint64> m_keys;
    QStringList m_listedColumns;
    QList<SlideRecord> m_listed;
    // The current row as last read, and its key; dropped when the row is written or deleted.
    mutable std::optional<QPair<qint64, SlideRecord>> m_readRow;
    int m_position = -1;
    bool m_deleted = false;
    bool m_adding = false;
    QList<QPair<QString, QVariant>> m_pending;
};
