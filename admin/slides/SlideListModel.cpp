/*
 * Presents the editor's recordset as a read-only three-column table of name, type and limiting
 * date, reading each row through listedRow. The model holds only a pointer to the recordset. Any
 * change to the recordset's rows therefore has to be followed by setRecords or refresh, which
 * reset the model so that views reread counts and cells.
 */
#include "SlideListModel.h"

#include "EditorRecordset.h"

#include <QDate>

SlideListModel::SlideListModel(QObject* parent) : QAbstractTableModel(parent) {}

QStringList SlideListModel::listedColumns()
{
    return {QStringLiteral("SlideName"), QStringLiteral("SlideType"),
            QStringLiteral("SlideHasDateOnlyDate"), QStringLiteral("SlideDisplayOnlyDate")};
}

void SlideListModel::setRecords(const EditorRecordset* records)
{
    beginResetModel();
    m_records = records;
    endResetModel();
}

void SlideListModel::refresh()
{
    beginResetModel();
    endResetModel();
}

int SlideListModel::rowCount(const QModelIndex& parent) const
{
    // A null recordset, or any valid parent index, gives no rows, which keeps the table flat and
    // empty before the slides are opened.
    return (parent.isValid() || !m_records) ? 0 : m_records->recordCount();
}

int SlideListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant SlideListModel::data(const QModelIndex& index, int role) const
{
    if (!m_records || !index.isValid() || role != Qt::DisplayRole)
        return {};
    const SlideRecord& row = m_records->listedRow(index.row());
    switch (index.column()) {
    case Name:
        return row.text(QStringLiteral("SlideName"));
    case Type:
        return row.text(QStringLiteral("SlideType"));
    case Date: {
        // A date shows only when the slide is limited to it and the stored text parses as an ISO
        // date. Otherwise the cell is blank, so an unparseable stored date shows nothing.
        if (!row.isTrue(QStringLiteral("SlideHasDateOnlyDate")))
            return QString();
        const QDate date =
            QDate::fromString(row.text(QStringLiteral("SlideDisplayOnlyDate")), Qt::ISODate);
        return date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd")) : QString();
    }
    default:
        return {};
    }
}

QVariant SlideListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case Name:
        return QStringLiteral("Slide");
    case Type:
        return QStringLiteral("Type");
    case Date:
        return QStringLiteral("Only On");
    default:
        return {};
    }
}
