#pragma once

#include "SlideRecord.h"

#include <QSqlQuery>
#include <QVariantList>

class BoardDatabase;

// A forward-only, read-only walk over a query. After opening, the current row is the first
// row, if there is one.
class ReaderRecordset
{
public:
    ReaderRecordset(BoardDatabase& db, const QString& sql, const QVariantList& values = {});

    bool isEof() const { return m_eof; }
    // Throws DbError(NoCurrentRow) when already past the last row.
    void moveNext();
    // The current row; throws DbError(NoCurrentRow) past the last row.
    const SlideRecord& current() const;
    QString text(const QString& column) const { return current().text(column); }

private:
    void fetch();

    QSqlQuery m_query;
    SlideRecord m_current;
    bool m_eof = true;
};
