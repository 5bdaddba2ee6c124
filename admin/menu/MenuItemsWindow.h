#pragma once

#include "ItemsFileCommands.h"
#include "MenuItemsModel.h"
#include "Prompts.h"

#include <QSortFilterProxyModel>
#include <QWidget>

class AdminSession;
class DbError;
class QCloseEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

// The Menu Items window: every item of the menu in a table edited in place, with a filter by
// name. Nothing reaches the database before "Save", which writes all edits in one transaction;
// when that fails the edits stay in the table for another try.
class MenuItemsWindow : public QWidget
{
    Q_OBJECT
public:
    // The session must outlive the window.
    MenuItemsWindow(AdminSession& session, Prompts& prompts, QWidget* parent = nullptr);

    // Reads the items and the slides that use them into the table; edits not saved are dropped.
    void load();
    // Checks and writes the edits; true when they were written.
    bool save();
    bool hasUnsavedChanges() const { return m_model.hasChanges(); }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void createControls();
    QPushButton* addButton(const char* name, const QString& caption, const QString& tip);
    void layOutControls();
    void setUpTable();
    void connectControls();

    void addItem();
    void deleteItem();
    bool confirmDeleting(int row);
    bool confirmRenaming();
    void commitOpenEditor();
    void showProblem(const MenuItemsModel::Problem& problem);
    void reportNotSaved(const DbError& error);
    // Edits not saved are saved or dropped first, as the person says; false to stay.
    bool settleEdits(const QString& before);
    void importItems();
    void exportItems();

    AdminSession& m_session;
    Prompts& m_prompts;
    MenuItemsModel m_model;
    QSortFilterProxyModel m_filtered;
    ItemsFileCommands m_files;

    QLabel* lblFilter;
    QLineEdit* txtFilter;
    QTableView* tblItems;
    QPushButton* cmdAddItem;
    QPushButton* cmdDeleteItem;
    QPushButton* cmdMarkAllAvailable;
    QPushButton* cmdImportItems;
    QPushButton* cmdExportItems;
    QPushButton* cmdSave;
    QPushButton* cmdClose;
    QLabel* lblStatus;
};
