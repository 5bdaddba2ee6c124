/*
 * A forward-only cursor over a query's rows, each copied into a SlideRecord keyed by field name.
 * The optional filter skips the rows it rejects. The constructor already stands on the first kept
 * row.
 */
#include "ReaderRecordset.h"

#include "BoardDatabase.h"
#include "RawSql.h"

#include <QSqlError>
#include <QSqlRecord>

ReaderRecordset::ReaderRecordset(BoardDatabase& db, const QString& sql, const QVariantList& values,
                                 RowFilter keep)
    : m_query(db.run(sql, values)), m_keep(std::move(keep))
{
    fetch();
}

void ReaderRecordset::fetch()
{
    // Steps until a row passes the filter or the rows run out, so with no filter each call takes
    // exactly one step.
    do
        fetchRow();
    while (!m_eof && m_keep && !m_keep(m_current));
}

void ReaderRecordset::fetchRow()
{
    m_eof = !m_query.next();
    if (m_eof) {
        // A step that failed (file damaged or gone) must not pass for a normal end of list.
        if (m_query.lastError().isValid())
            throw RawSql::errorFrom(m_query.lastError(), m_query.lastQuery());
        m_current = SlideRecord();
        return;
    }
    QHash<QString, QVariant> values;
    const QSqlRecord row = m_query.record();
    for (int i = 0; i < row.count(); ++i)
        values.insert(row.fieldName(i), row.value(i));
    m_current = SlideRecord(std::move(values));
}

void ReaderRecordset::moveNext()
{
    if (m_eof)
        throw DbError::noCurrentRow();
    fetch();
}

const SlideRecord& ReaderRecordset::current() const
{
    if (m_eof)
        throw DbError::noCurrentRow();
    return m_current;
}
