#pragma once

#include <QAbstractTableModel>

class EditorRecordset;

// The slides beside the editor, in the editor's order: name, type, and the date a slide is
// limited to, read from the listed columns of the editor's list.
class SlideListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { Name, Type, Date, ColumnCount };

    explicit SlideListModel(QObject* parent = nullptr);

    // The columns the list needs the editor's recordset to read.
    static QStringList listedColumns();

    // The list shown, or none; reread whole after a slide is added, saved or deleted.
    void setRecords(const EditorRecordset* records);
    void refresh();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    const EditorRecordset* m_records = nullptr;
};
