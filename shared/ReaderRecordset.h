#pragma once

#include "SlideRecord.h"

#include <QSqlQuery>
#include <QVariantList>
#include <functional>

class BoardDatabase;

// A forward-only, read-only walk over a query. After opening, the current row is the first
// row, if there is one. With a filter, the walk passes over the rows it does not keep.
class ReaderRecordset
{
public:
    using RowFilter = std::function<bool(const SlideRecord&)>;

    ReaderRecordset(BoardDatabase& db, const QString& sql, const QVariantList& values = {},
                    RowFilter keep = {});

    bool isEof() const { return m_eof; }
    // Throws DbError(NoCurrentRow) when already past the last row.
    void moveNext();
    // The current row; throws DbError(NoCurrentRow) past the last row.
    const SlideRecord& current() const;
    QString text(const QString& column) const { return current().text(column); }

private:
    void fetch();
    void fetchRow();

    QSqlQuery m_query;
    RowFilter m_keep;
    SlideRecord m_current;
    bool m_eof = true;
};
