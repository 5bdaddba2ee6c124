#pragma once

#include <QObject>
#include <QString>
#include <functional>

class EditorRecordset;
class QLabel;
class QLineEdit;
class QModelIndex;
class QSortFilterProxyModel;
class QTableView;
class SlideListModel;
class QWidget;

// The slides beside the editor: the list, its filter by name and "Slide N of M". It highlights
// the slide the editor shows and reports a slide the user picks; the editor decides whether it
// may go there.
class SlideListPane : public QObject
{
    Q_OBJECT
public:
    // Builds the list and the filter box; the window lays them out, and the label that shows
    // the place in the list, which lives among the editor's buttons.
    SlideListPane(QLabel* position, QObject* parent);

    // The pane beside the editor: the widget given on top, then the filter and the list.
    QWidget* buildPane(QWidget* top);
    QTableView* list() const { return m_list; }
    QLineEdit* filter() const { return m_filter; }

    // The slides listed, or none; reread whole after a slide is added, saved or deleted.
    void setRecords(const EditorRecordset* records);
    void refresh();
    // Highlights the slide the editor shows (its place in the editor's list, -1 for none);
    // nothing is highlighted while the filter hides it.
    void showEdited(int position);
    // "Slide N of M", or what the editor shows instead of a stored slide.
    void showPlace(int position, int count, bool newSlide);
    // Asked before the filter hides the slide being edited; false keeps the filter as it was.
    void setMayHideEdited(std::function<bool()> mayHide) { m_mayHideEdited = std::move(mayHide); }

signals:
    // The user picked the slide at this place of the editor's list.
    void slideChosen(int position);

private:
    void rowChosen(const QModelIndex& row);
    void filterTyped(const QString& text);
    bool hides(const QString& filterText, int position) const;

    SlideListModel* m_model;
    QSortFilterProxyModel* m_shown;
    QTableView* m_list;
    QLineEdit* m_filter;
    QLabel* m_position;
    std::function<bool()> m_mayHideEdited;
    QString m_appliedFilter;
    int m_edited = -1;
    bool m_highlighting = false;
};
