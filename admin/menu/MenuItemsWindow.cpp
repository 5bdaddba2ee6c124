/*
 * Shows every menu item in a table edited in place behind a case-insensitive name filter, and
 * keeps all edits in MenuItemsModel until Save. The table views the model through m_filtered, so
 * any cell taken from the view is mapped back to a source index before the model is asked about
 * it. Save commits an open cell editor, stops at the model's first problem, asks about renames
 * that leave slides behind, then writes changes and removals through MenuItemStore and reloads.
 * Close, import and export first pass through settleEdits, so unsaved edits are saved or dropped
 * before they go ahead. The constructor does not call load(), so the table stays empty until it is
 * called.
 */
#include "MenuItemsWindow.h"

#include "AdminSession.h"
#include "DbError.h"
#include "Logging.h"
#include "MenuItemStore.h"
#include "MenuStyle.h"

#include <QAbstractItemDelegate>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace
{
// Shared by the problem prompt and the database-failure prompt, so both failed saves carry the
// same title.
const QString notSavedTitle = QStringLiteral("Items Not Saved");

// Widths that show a typical item whole and leave the window within a 1366x768 screen.
const QList<QPair<MenuItemsModel::Column, int>> columnWidths{
    {MenuItemsModel::Name, 230},       {MenuItemsModel::Price, 100},
    {MenuItemsModel::Calories, 75},    {MenuItemsModel::Allergens, 200},
    {MenuItemsModel::SoldOut, 70},     {MenuItemsModel::PlannedPrice, 105},
    {MenuItemsModel::PlannedFrom, 135}};
} // namespace

// The model's price format comes from the stored menu style's price setting, read once here; a
// later change to that setting does not reach an open window.
MenuItemsWindow::MenuItemsWindow(AdminSession& session, Prompts& prompts, QWidget* parent)
    : QWidget(parent, Qt::Window), m_session(session), m_prompts(prompts),
      m_model(PriceFormat(MenuStyle::read(session.settings()).price)), m_files(session, prompts)
{
    setObjectName(QStringLiteral("frmMenuItems"));
    setWindowTitle(QStringLiteral("Menu Items"));
    // The filter matches part of the Name column only, ignoring case, so typing "chick" keeps both
    // "Chicken Wrap" and "Grilled chicken".
    m_filtered.setSourceModel(&m_model);
    m_filtered.setFilterKeyColumn(MenuItemsModel::Name);
    m_filtered.setFilterCaseSensitivity(Qt::CaseInsensitive);
    // Controls must exist before layOutControls places them and before setUpTable and
    // connectControls use them.
    createControls();
    layOutControls();
    setUpTable();
    connectControls();
    resize(1180, 640);
}

void MenuItemsWindow::createControls()
{
    // The ampersand marks F as the mnemonic; with the buddy set below, Alt+F moves focus to the
    // filter box.
    lblFilter = new QLabel(QStringLiteral("&Filter:"), this);
    txtFilter = new QLineEdit(this);
    txtFilter->setObjectName(QStringLiteral("txtFilter"));
    txtFilter->setAccessibleName(QStringLiteral("Filter items by name"));
    txtFilter->setPlaceholderText(QStringLiteral("Type part of a name"));
    txtFilter->setClearButtonEnabled(true);
    lblFilter->setBuddy(txtFilter);

    tblItems = new QTableView(this);
    tblItems->setObjectName(QStringLiteral("tblItems"));
    tblItems->setAccessibleName(QStringLiteral("Menu items"));

    // Each button is created with this window as parent, so Qt deletes it with the window.
    cmdAddItem = addButton("cmdAddItem", QStringLiteral("Add Item"),
                           QStringLiteral("Add a new item at the end of the table"));
    cmdDeleteItem = addButton("cmdDeleteItem", QStringLiteral("Delete Item"),
                              QStringLiteral("Delete the selected item; it is gone once you save"));
    cmdMarkAllAvailable = addButton("cmdMarkAllAvailable", QStringLiteral("Mark All Available"),
                                    QStringLiteral("Clear the sold-out mark of every item"));
    cmdImportItems = addButton("cmdImportItems", QStringLiteral("Import Items\u2026"),
                               QStringLiteral("Read items and prices from a spreadsheet file"));
    cmdExportItems = addButton("cmdExportItems", QStringLiteral("Export Items\u2026"),
                               QStringLiteral("Write the items to a spreadsheet file"));
    cmdSave = addButton("cmdSave", QStringLiteral("Save"),
                        QStringLiteral("Write every change in the table to the database"));
    cmdClose = addButton("cmdClose", QStringLiteral("Close"), QStringLiteral("Close this window"));

    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setAccessibleName(QStringLiteral("Save status"));
}

QPushButton* MenuItemsWindow::addButton(const char* name, const QString& caption,
                                        const QString& tip)
{
    auto* button = new QPushButton(caption, this);
    button->setObjectName(QLatin1String(name));
    // The accessible name drops the ellipsis, so "Import Items…" is read as "Import Items".
    button->setAccessibleName(QString(caption).remove(QStringLiteral("\u2026")));
    button->setToolTip(tip);
    button->setAutoDefault(false);
    return button;
}

void MenuItemsWindow::layOutControls()
{
    auto* filter = new QHBoxLayout;
    filter->addWidget(lblFilter);
    filter->addWidget(txtFilter, 1);

    auto* buttons = new QHBoxLayout;
    // The three editing buttons form one group; the 24-pixel gap sets the file buttons apart, and
    // the stretch pushes Save and Close to the right edge.
    for (QPushButton* edit : {cmdAddItem, cmdDeleteItem, cmdMarkAllAvailable})
        buttons->addWidget(edit);
    buttons->addSpacing(24);
    buttons->addWidget(cmdImportItems);
    buttons->addWidget(cmdExportItems);
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdClose);

    auto* window = new QVBoxLayout(this);
    window->addLayout(filter);
    // Stretch factor 1 gives the table all the height the window gains on resize; the filter,
    // status and buttons keep their own height.
    window->addWidget(tblItems, 1);
    window->addWidget(lblStatus);
    window->addLayout(buttons);
}

void MenuItemsWindow::setUpTable()
{
    tblItems->setModel(&m_filtered);
    // Single-cell selection: the current cell's row is the one Delete Item acts on.
    tblItems->setSelectionBehavior(QAbstractItemView::SelectItems);
    tblItems->setSelectionMode(QAbstractItemView::SingleSelection);
    // AnyKeyPressed lets typing in a cell start editing it without a double-click.
    tblItems->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                              QAbstractItemView::AnyKeyPressed);
    tblItems->setAlternatingRowColors(true);
    tblItems->setWordWrap(false);
    for (const auto& [column, width] : columnWidths)
        tblItems->setColumnWidth(column, width);
    tblItems->horizontalHeader()->setStretchLastSection(true);
    // Row height is the font's line height plus 10 pixels, fixed so rows cannot be dragged taller.
    tblItems->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 10);
    tblItems->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
}

void MenuItemsWindow::connectControls()
{
    // Every keystroke refilters; the clear button sends an empty string, which shows all rows
    // again.
    connect(txtFilter, &QLineEdit::textChanged, &m_filtered,
            &QSortFilterProxyModel::setFilterFixedString);
    connect(cmdAddItem, &QPushButton::clicked, this, &MenuItemsWindow::addItem);
    connect(cmdDeleteItem, &QPushButton::clicked, this, &MenuItemsWindow::deleteItem);
    // Goes straight to the model with no prompt; like every edit, it reaches the database only on
    // Save.
    connect(cmdMarkAllAvailable, &QPushButton::clicked, &m_model,
            &MenuItemsModel::markAllAvailable);
    connect(cmdImportItems, &QPushButton::clicked, this, &MenuItemsWindow::importItems);
    connect(cmdExportItems, &QPushButton::clicked, this, &MenuItemsWindow::exportItems);
    connect(cmdSave, &QPushButton::clicked, this, &MenuItemsWindow::save);
    // Closing this way still runs closeEvent, so unsaved edits are asked about.
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    // "Saved" holds only until the next edit.
    connect(&m_model, &QAbstractItemModel::dataChanged, lblStatus, &QLabel::clear);
    connect(&m_model, &QAbstractItemModel::rowsInserted, lblStatus, &QLabel::clear);
    connect(&m_model, &QAbstractItemModel::rowsRemoved, lblStatus, &QLabel::clear);
}

void MenuItemsWindow::load()
{
    try {
        BoardDatabase& db = m_session.database();
        // Both reads finish before the model is touched, so a DbError from either leaves the table
        // as it was.
        m_model.load(MenuItemStore::readAll(db), MenuItemStore::slidesUsing(db));
    } catch (const DbError& error) {
        qCWarning(lcDb).noquote() << "MenuItemsWindow::load: the menu items cannot be read:"
                                  << error.describe();
        m_prompts.message(QStringLiteral("The menu items could not be read from the database "
                                         "(%1).")
                              .arg(error.message()),
                          QStringLiteral("Items Not Read"), Prompts::Icon::Critical);
    }
}

bool MenuItemsWindow::save()
{
    // Without this, a value still being typed in a cell would be missed by the problem check and
    // by changes().
    commitOpenEditor();
    if (const auto problem = m_model.firstProblem()) {
        showProblem(*problem);
        return false;
    }
    // Any No leaves the edits in the table and writes nothing.
    if (!confirmRenaming())
        return false;
    const QList<MenuItemChange> changes = m_model.changes();
    const QStringList removed = m_model.removed();
    try {
        // Changes and removals go in one call; on a DbError nothing is reloaded, so the edits stay
        // for another try.
        MenuItemStore::save(m_session.database(), changes, removed);
    } catch (const DbError& error) {
        reportNotSaved(error);
        return false;
    }
    // Reloading replaces the table with what is now stored, so hasChanges() no longer sees the
    // saved edits.
    load();
    lblStatus->setText(QStringLiteral("The menu items were saved."));
    return true;
}

// An edit still open in a cell belongs to the save.
void MenuItemsWindow::commitOpenEditor()
{
    // commitData goes first so the delegate writes the editor's value into the model; closing
    // first would drop what was typed. With no editor open nothing happens.
    if (QWidget* editor = tblItems->indexWidget(tblItems->currentIndex())) {
        emit tblItems->itemDelegate()->commitData(editor);
        emit tblItems->itemDelegate()->closeEditor(editor);
    }
}

void MenuItemsWindow::showProblem(const MenuItemsModel::Problem& problem)
{
    // A row the filter hides could not be shown to be fixed.
    txtFilter->clear();
    // After the filter is cleared every source row is visible, so this mapping gives a valid proxy
    // cell.
    const QModelIndex cell = m_filtered.mapFromSource(m_model.index(problem.row, problem.column));
    tblItems->setCurrentIndex(cell);
    tblItems->scrollTo(cell);
    m_prompts.message(QStringLiteral("The items were not saved. %1 Everything you entered is "
                                     "still in the table.")
                          .arg(problem.message),
                      notSavedTitle, Prompts::Icon::Exclamation);
    // Focus goes back to the table after the prompt, so the person can type the fix in the chosen
    // cell.
    tblItems->setFocus();
}

void MenuItemsWindow::reportNotSaved(const DbError& error)
{
    qCWarning(lcDb).noquote() << "MenuItemsWindow::save: the menu items were not saved:"
                              << error.describe();
    m_prompts.message(QStringLiteral("The items were not saved: the database could not be "
                                     "written (%1). Everything you entered is still in the "
                                     "table; try \"Save\" again when the database can be "
                                     "written.")
                          .arg(error.message()),
                      notSavedTitle, Prompts::Icon::Critical);
}

void MenuItemsWindow::addItem()
{
    // The new row must be seen to be filled in.
    txtFilter->clear();
    // The model returns the source row of the new item; it is mapped through the filter before the
    // view uses it.
    const int row = m_model.addItem();
    const QModelIndex cell = m_filtered.mapFromSource(m_model.index(row, MenuItemsModel::Name));
    tblItems->setCurrentIndex(cell);
    tblItems->scrollTo(cell);
    tblItems->setFocus();
    // Opens the editor on the new row's Name cell, so typing starts there at once.
    tblItems->edit(cell);
}

void MenuItemsWindow::deleteItem()
{
    // An invalid index, as when no cell is current or the table is empty, makes this do nothing.
    const QModelIndex current = m_filtered.mapToSource(tblItems->currentIndex());
    if (!current.isValid())
        return;
    if (confirmDeleting(current.row()))
        m_model.removeItem(current.row());
}

bool MenuItemsWindow::confirmDeleting(int row)
{
    // An item no slide uses is deleted without a prompt.
    const QStringList slides = m_model.slidesUsing(row);
    if (slides.isEmpty())
        return true;
    // The slides refer to the stored name, whatever the row is renamed to.
    return m_prompts.message(QStringLiteral("\"%1\" is used on: %2. Delete it anyway?")
                                 .arg(m_model.storedName(row), slides.join(QStringLiteral(", "))),
                             QStringLiteral("Delete Item"), Prompts::Icon::Question,
                             Prompts::Buttons::YesNo) == Prompts::Answer::Yes;
}

// Slide texts are the person's own: they are not rewritten, so a rename that leaves them
// referring to nothing is asked about, each in turn; the first No writes nothing.
bool MenuItemsWindow::confirmRenaming()
{
    // Renames are asked about in the order the model lists them; any answer other than Yes,
    // closing the prompt included, stops the save.
    for (const MenuItemsModel::Rename& rename : m_model.renamesLeavingSlides()) {
        const QString question =
            QStringLiteral("\"%1\" is used on: %2. Those slides will show {%1} as typed until "
                           "they refer to \"%3\". Rename it anyway?")
                .arg(rename.from, rename.slides.join(QStringLiteral(", ")), rename.to);
        if (m_prompts.message(question, QStringLiteral("Rename Item"), Prompts::Icon::Question,
                              Prompts::Buttons::YesNo) != Prompts::Answer::Yes)
            return false;
    }
    return true;
}

// A Cancel, or a Save that fails, ignores the event so the window stays open with its edits.
void MenuItemsWindow::closeEvent(QCloseEvent* event)
{
    if (settleEdits(QStringLiteral("close")))
        event->accept();
    else
        event->ignore();
}

void MenuItemsWindow::importItems()
{
    // The && means the import runs only after edits are settled, and the table reloads only when
    // the import reports success.
    if (settleEdits(QStringLiteral("import")) && m_files.importItems()) {
        load();
        lblStatus->setText(QStringLiteral("The menu items were imported."));
    }
}

void MenuItemsWindow::exportItems()
{
    // What is written is what is stored: the table must not show something else.
    if (settleEdits(QStringLiteral("export")))
        m_files.exportItems();
}

// With no changes the action goes ahead at once. Otherwise the text names the action, as in "Save
// them before you close?". The Yes answer saves and the action goes ahead only if the save
// succeeds; No reloads from the database, dropping the edits; any other answer stops the action.
bool MenuItemsWindow::settleEdits(const QString& before)
{
    commitOpenEditor();
    if (!m_model.hasChanges())
        return true;
    switch (m_prompts.message(QStringLiteral("The menu items have changes that are not saved. "
                                             "Save them before you %1?")
                                  .arg(before),
                              QStringLiteral("Unsaved Changes"), Prompts::Icon::Question,
                              Prompts::Buttons::SaveDiscardCancel)) {
    case Prompts::Answer::Yes:
        return save();
    case Prompts::Answer::No:
        load();
        return true;
    default:
        return false;
    }
}
