#pragma once

#include "Prompts.h"
#include "RecordBrowser.h"
#include "UserAccounts.h"

#include <QDialog>
#include <functional>
#include <memory>

class AdminSession;
class DbError;
class EditorRecordset;
class QLabel;
class QLineEdit;
class QPushButton;
class SlideRecord;

// The user accounts window ("Form4"): a record editor over table Users in name order, one
// account at a time. "Add New"/"Cancel" on Command2 is the editing mode. It refuses a second
// account of the same name and the deletion of the last account, so that the log-in can never
// lock everybody out. Passwords are written as digests and never shown.
class UsersWindow : public QDialog
{
    Q_OBJECT
public:
    // The session must outlive the window.
    UsersWindow(AdminSession& session, Prompts& prompts,
                std::function<void(int exitCode)> endProgram, QWidget* parent = nullptr);
    ~UsersWindow() override;

    // Opens the user list and shows the first account. Returns false when the program must end
    // (the accounts cannot be read); the message was shown.
    bool load();

private:
    void createControls();
    void createButtons();
    void layOutControls();
    void connectControls();

    void fillfields();
    void showAccount(const SlideRecord& account);
    void afterMove();
    void cmdMoveNext_Click();
    void cmdMovePrevious_Click();
    void Command2_Click();
    void enterNewAccountMode();
    void leaveNewAccountMode();
    void Command3_Click();
    bool refuseEmptyField();
    void addAccount();
    void changeAccount();
    void writeChangedPassword();
    void reportNotSaved(const DbError& error);
    void Command4_Click();
    bool refuseDeletingLastAccount();
    void deleteCurrentAccount();
    void reportNotDeleted(const DbError& error);

    bool inNewAccountMode() const;
    void setRecordButtonsEnabled(bool enabled);
    void clearBoxes();
    void message(const QString& text, const QString& title, Prompts::Icon icon);
    void endAfterMessage(const QString& text, const QString& title);

    AdminSession& m_session;
    const UserAccounts m_accounts;
    Prompts& m_prompts;
    std::function<void(int)> m_endProgram;
    std::unique_ptr<EditorRecordset> m_users;
    RecordBrowser m_browser;
    // The password box holds a stand-in for the current account's stored password, which
    // a save then keeps; any edit of the box replaces it.
    bool m_showsStoredPassword = false;

    QLabel* Label1;
    QLineEdit* Text1;
    QLabel* Label2;
    QLineEdit* Text2;
    QWidget* Text3;
    QPushButton* cmdMovePrevious;
    QPushButton* cmdMoveNext;
    QPushButton* Command2;
    QPushButton* Command3;
    QPushButton* Command4;
};
