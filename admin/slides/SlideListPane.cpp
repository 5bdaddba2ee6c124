/*
 * Runs the slide list beside the editor: a SlideListModel behind a case-insensitive name filter,
 * shown in a single-selection table. Positions passed in and out are rows of the source model,
 * that is, places in the editor's list, and the pane maps them through the proxy in both
 * directions. showEdited moves the highlight without reporting a pick, using m_highlighting to
 * silence rowChosen. filterTyped asks the m_mayHideEdited callback before a filter change would
 * hide the slide being edited.
 */
#include "SlideListPane.h"

#include "SlideListModel.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QVBoxLayout>

SlideListPane::SlideListPane(QLabel* position, QObject* parent)
    : QObject(parent), m_model(new SlideListModel(this)), m_shown(new QSortFilterProxyModel(this)),
      m_list(new QTableView), m_filter(new QLineEdit), m_position(position)
{
    m_filter->setObjectName(QStringLiteral("txtFilter"));
    m_filter->setAccessibleName(QStringLiteral("Find slides by name"));
    m_filter->setPlaceholderText(QStringLiteral("Find a slide by name (Ctrl+F)"));
    m_filter->setClearButtonEnabled(true);
    // The proxy filters on the Name column only, case-insensitively, using the fixed string that
    // filterTyped sets.
    m_shown->setSourceModel(m_model);
    m_shown->setFilterCaseSensitivity(Qt::CaseInsensitive);
    m_shown->setFilterKeyColumn(SlideListModel::Name);
    m_list->setObjectName(QStringLiteral("lstSlides"));
    m_list->setAccessibleName(QStringLiteral("Slides"));
    m_list->setModel(m_shown);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setAlternatingRowColors(true);
    m_list->setWordWrap(false);
    m_list->verticalHeader()->hide();
    // Rows of one height need no measuring, so a list of thousands opens at once.
    m_list->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Row height is the list font's height plus 8 pixels.
    m_list->verticalHeader()->setDefaultSectionSize(m_list->fontMetrics().height() + 8);
    m_list->horizontalHeader()->setSectionResizeMode(SlideListModel::Name, QHeaderView::Stretch);
    m_list->horizontalHeader()->setSectionResizeMode(SlideListModel::Type,
                                                     QHeaderView::ResizeToContents);
    m_list->horizontalHeader()->setSectionResizeMode(SlideListModel::Date,
                                                     QHeaderView::ResizeToContents);
    // currentRowChanged also fires when showEdited sets the current index, which is why rowChosen
    // checks m_highlighting.
    connect(m_list->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &SlideListPane::rowChosen);
    connect(m_filter, &QLineEdit::textChanged, this, &SlideListPane::filterTyped);
}

QWidget* SlideListPane::buildPane(QWidget* top)
{
    auto* pane = new QWidget;
    auto* layout = new QVBoxLayout(pane);
    layout->setContentsMargins(6, 6, 0, 6);
    layout->addWidget(top);
    layout->addWidget(m_filter);
    layout->addWidget(m_list, 1);
    return pane;
}

void SlideListPane::setRecords(const EditorRecordset* records)
{
    m_model->setRecords(records);
}

void SlideListPane::refresh()
{
    m_model->refresh();
}

void SlideListPane::showEdited(int position)
{
    m_edited = position;
    // An invalid mapped index means either no slide (-1) or a slide the filter hides; both clear
    // the selection.
    const QModelIndex row = m_shown->mapFromSource(m_model->index(position, 0));
    // Stays true for the rest of this call, so the selection changes below are not reported back
    // as slideChosen.
    const QScopedValueRollback<bool> guard(m_highlighting, true);
    if (!row.isValid()) {
        m_list->selectionModel()->clear();
        return;
    }
    m_list->selectionModel()->setCurrentIndex(row, QItemSelectionModel::ClearAndSelect |
                                                       QItemSelectionModel::Rows);
    m_list->scrollTo(row);
}

void SlideListPane::showPlace(int position, int count, bool newSlide)
{
    // position is zero-based: position 0 with count 5 reads "Slide 1 of 5". A negative position
    // reads "No slides" unless a new slide is open.
    if (newSlide)
        m_position->setText(QStringLiteral("New slide (%1 saved)").arg(count));
    else if (position < 0)
        m_position->setText(QStringLiteral("No slides"));
    else
        m_position->setText(QStringLiteral("Slide %1 of %2").arg(position + 1).arg(count));
}

void SlideListPane::rowChosen(const QModelIndex& row)
{
    if (m_highlighting || !row.isValid())
        return;
    // The proxy row is mapped back to the source row, so the signal carries the place in the
    // editor's list whatever the filter shows.
    emit slideChosen(m_shown->mapToSource(row).row());
}

// The edited slide leaves the list only once the editor may leave it; otherwise the filter
// keeps its text, and the list and the editor stay as they were.
void SlideListPane::filterTyped(const QString& text)
{
    // The editor is asked only when the edited slide is visible now and the new text would hide
    // it.
    if (hides(text, m_edited)) {
        const bool mayHide = !m_mayHideEdited || m_mayHideEdited();
        // A question took the keyboard: what is typed next belongs to the filter again.
        m_filter->setFocus(Qt::OtherFocusReason);
        if (!mayHide) {
            // Blocked so that restoring the previous text does not re-enter filterTyped.
            const QSignalBlocker quiet(m_filter);
            m_filter->setText(m_appliedFilter);
            return;
        }
    }
    m_appliedFilter = text;
    m_shown->setFilterFixedString(text);
    // Reapplies the highlight under the new filter; if the edited slide is now hidden, the
    // selection is cleared.
    showEdited(m_edited);
}

bool SlideListPane::hides(const QString& filterText, int position) const
{
    const QModelIndex source = m_model->index(position, SlideListModel::Name);
    // Mirrors the proxy's case-insensitive contains test on the name. For example, filter "pi"
    // hides a visible "Lunch". A position of -1 gives an invalid source index, so the result is
    // false.
    return m_shown->mapFromSource(source).isValid() &&
           !source.data().toString().contains(filterText, Qt::CaseInsensitive);
}
