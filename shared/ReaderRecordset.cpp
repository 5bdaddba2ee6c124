#include "ReaderRecordset.h"

#include "BoardDatabase.h"

#include <QSqlError>
#include <QSqlRecord>

ReaderRecordset::ReaderRecordset(BoardDatabase& db, const QString& sql, const QVariantList& values)
    : m_query(db.run(sql, values))
{
    fetch();
}

void ReaderRecordset::fetch()
{
    m_eof = !m_query.next();
    if (m_eof) {
        // A step that failed (file damaged or gone) must not pass for a normal end of list.
        if (m_query.lastError().isValid())
            throw BoardDatabase::errorFrom(m_query.lastError(), m_query.lastQuery());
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
