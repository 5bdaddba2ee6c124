#pragma once

#include "SlideRecord.h"

#include <QList>
#include <QVariant>

class BoardDatabase;

// An updatable list over one table, as the record editors use it: the keys in order when
// opened; a position before the first row, on a row, or after the last; moves; add, update
// and delete of the current row; fields read and written by column name.
class EditorRecordset
{
public:
    // orderBy is a fixed text of the caller's, never user input.
    EditorRecordset(BoardDatabase& db, const QString& table, const QString& orderBy);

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

    BoardDatabase& m_db;
    QString m_table;
    QList<qint64> m_keys;
    int m_position = -1;
    bool m_deleted = false;
    bool m_adding = false;
    QList<QPair<QString, QVariant>> m_pending;
};
