/*
 * A modal dialog that edits table Users one account at a time. load opens the database and an
 * editable recordset and hands the recordset to m_browser. m_browser moves through the rows and
 * calls showAccount for a current row or clearBoxes when there is none. Command2's caption is the
 * add/cancel mode, and Command3 then either adds a hashed new account or updates the shown one.
 * Command4 deletes after a count check and a confirmation. The recordset and the database are
 * released in done and in the destructor, recordset first.
 */
#include "UsersWindow.h"

#include "AccountFields.h"
#include "BoardDatabase.h"
#include "BoardQueries.h"
#include "DatabaseMessages.h"
#include "EditorRecordset.h"
#include "Logging.h"
#include "PasswordCheck.h"
#include "PasswordHash.h"
#include "ReaderRecordset.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

namespace
{
const QString addNewCaption = QStringLiteral("Add New");
// The mode is read from this caption: inNewAccountMode compares Command2's text with it, so the
// caption must stay the same wherever it is set.
const QString cancelCaption = QStringLiteral("Cancel");
const QString userNameColumn = QStringLiteral("UserName");
const QString passwordColumn = QStringLiteral("UserPassword");
// Shown masked in place of a stored password, which is a digest and means nothing to anyone.
const QString storedPasswordStandIn = QString(8, QLatin1Char('*'));
} // namespace

// The browser gets two callbacks: one shows an account when there is a current row, the other
// empties the boxes when there is none.
UsersWindow::UsersWindow(const InstallFolder& folder, Prompts& prompts,
                         std::function<void(int exitCode)> endProgram, QWidget* parent)
    : QDialog(parent), m_folder(folder), m_prompts(prompts), m_endProgram(std::move(endProgram)),
      m_browser(
          prompts, RecordBrowser::PastLast::SayLastRecord,
          {[this](const SlideRecord& account) { showAccount(account); }, [this] { clearBoxes(); }})
{
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("Add/Edit Users"));
    setModal(true);
    // The controls must exist before they are laid out and connected.
    createControls();
    layOutControls();
    connectControls();
}

UsersWindow::~UsersWindow()
{
    // This covers a window destroyed without done(), for example after load returned false and
    // exec never ran.
    releaseDatabase();
}

void UsersWindow::createControls()
{
    // AccountFields builds the labels and boxes with this dialog as their parent. The pointers are
    // copied out so the rest of the class can use them.
    const AccountFields fields(this, QStringLiteral("Edit or enter a new User Name"),
                               QStringLiteral("Edit or enter a Password"));
    Label1 = fields.Label1;
    Text1 = fields.Text1;
    Label2 = fields.Label2;
    Text2 = fields.Text2;

    // Takes the focus after navigation and saves, without showing anything.
    Text3 = new QLineEdit(QStringLiteral("Text3"), this);
    Text3->setObjectName(QStringLiteral("Text3"));
    // One pixel, no frame and transparent colours keep the box able to take focus while nothing
    // shows.
    Text3->setFixedSize(1, 1);
    Text3->setFrame(false);
    Text3->setStyleSheet(QStringLiteral("background: transparent; color: transparent;"));

    createButtons();
}

void UsersWindow::createButtons()
{
    // Shared setup for every button, so that none of them takes Enter.
    const auto button = [this](const char* name, const QString& caption, const QString& tip) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        b->setToolTip(tip);
        // Enter belongs to the boxes here; no button may take it as the dialog's default.
        b->setAutoDefault(false);
        return b;
    };
    cmdMovePrevious =
        button("cmdMovePrevious", QString(), QStringLiteral("Click here to go back one record"));
    cmdMovePrevious->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));
    cmdMoveNext =
        button("cmdMoveNext", QString(), QStringLiteral("Click here to go forward one record"));
    cmdMoveNext->setIcon(style()->standardIcon(QStyle::SP_ArrowForward));
    for (QPushButton* arrow : {cmdMovePrevious, cmdMoveNext}) {
        arrow->setIconSize(QSize(24, 24));
        arrow->setMinimumWidth(56);
    }
    Command2 = button("Command2", addNewCaption, QStringLiteral("Create a New record"));
    Command3 = button("Command3", QStringLiteral("Update"),
                      QStringLiteral("Click here to save and update the current record"));
    Command4 = button("Command4", QStringLiteral("Delete"),
                      QStringLiteral("Click to Delete the current record"));
}

void UsersWindow::layOutControls()
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(18, 18, 18, 14);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(10);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(Text1, 0, 1);
    grid->addWidget(Label2, 1, 0);
    grid->addWidget(Text2, 1, 1);
    // An empty row 2 puts a small gap between the boxes and the button row in row 3.
    grid->setRowMinimumHeight(2, 6);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdMovePrevious);
    buttons->addWidget(cmdMoveNext);
    buttons->addWidget(Text3);
    buttons->addStretch();
    for (QPushButton* command : {Command2, Command3, Command4}) {
        command->setMinimumWidth(90);
        buttons->addWidget(command);
    }
    grid->addLayout(buttons, 3, 0, 1, 2);
    // The dialog's size follows its contents and cannot be dragged.
    grid->setSizeConstraint(QLayout::SetFixedSize);
    Text1->setMinimumWidth(260);
}

void UsersWindow::connectControls()
{
    connect(cmdMoveNext, &QPushButton::clicked, this, &UsersWindow::cmdMoveNext_Click);
    connect(cmdMovePrevious, &QPushButton::clicked, this, &UsersWindow::cmdMovePrevious_Click);
    connect(Command2, &QPushButton::clicked, this, &UsersWindow::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &UsersWindow::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &UsersWindow::Command4_Click);
    // Each box decides on its own; the other one is not looked at.
    for (QLineEdit* box : {Text1, Text2}) {
        // Example: with a name typed, clearing the password disables Update. Typing in the name
        // box then enables it again while the password is still empty, and refuseEmptyField
        // catches that on click.
        connect(box, &QLineEdit::textChanged, Command3,
                [this](const QString& text) { Command3->setEnabled(!text.isEmpty()); });
    }
    connect(Text2, &QLineEdit::textEdited, this, [this] { m_showsStoredPassword = false; });
    // Enter in the password box switches the mode, also when it would cancel a new account.
    connect(Text2, &QLineEdit::returnPressed, this, &UsersWindow::Command2_Click);
}

bool UsersWindow::load()
{
    try {
        // The database opens first because the recordset runs on it. m_users owns the recordset
        // and the browser only points at it.
        m_db = BoardDatabase::open(m_folder);
        m_users = std::make_unique<EditorRecordset>(*m_db, QStringLiteral("Users"),
                                                    QLatin1String(BoardQueries::userOrder()));
        m_browser.setRecords(m_users.get());
    } catch (const DbError& error) {
        qCWarning(lcDb).noquote() << "UsersWindow::load: the accounts cannot be opened from"
                                  << m_folder.databaseFile() << ":" << error.describe();
        // Only these two kinds end the program. Every other DbError falls through with the window
        // still usable.
        switch (error.kind()) {
        case DbError::Kind::ProviderFailure:
            endAfterMessage(
                QStringLiteral("Database File not found. Contact your computer administrator"),
                QStringLiteral("Database File Not Found"));
            return false;
        case DbError::Kind::WrongPassword:
            endAfterMessage(DatabaseMessages::wrongPasswordText(),
                            DatabaseMessages::wrongPasswordTitle());
            return false;
        default:
            break; // the window stays open with whatever was loaded
        }
    }
    // This is also reached after an error of another kind, so the window shows whatever the
    // browser holds.
    fillfields();
    return true;
}

void UsersWindow::done(int result)
{
    // Accept, reject and closing the window all pass through here, so the database is let go as
    // soon as the dialog closes.
    releaseDatabase();
    QDialog::done(result);
}

void UsersWindow::releaseDatabase()
{
    // The list's statements must go before their connection.
    m_browser.setRecords(nullptr);
    m_users.reset();
    m_db.reset();
}

void UsersWindow::fillfields()
{
    // showCurrent fills the boxes through showAccount or clearBoxes, and afterMove then sets the
    // arrows for the new position.
    m_browser.showCurrent();
    afterMove();
}

void UsersWindow::afterMove()
{
    cmdMovePrevious->setEnabled(m_browser.previousEnabled());
    cmdMoveNext->setEnabled(m_browser.nextEnabled());
}

void UsersWindow::showAccount(const SlideRecord& account)
{
    Text1->setText(account.text(userNameColumn));
    // An account with an empty stored password shows an empty box with the flag cleared.
    const bool hasPassword = !account.text(passwordColumn).isEmpty();
    // The box holds eight asterisks rather than the digest. m_showsStoredPassword records that the
    // text is not a password.
    Text2->setText(hasPassword ? storedPasswordStandIn : QString());
    m_showsStoredPassword = hasPassword;
}

void UsersWindow::cmdMoveNext_Click()
{
    m_browser.moveNext();
    afterMove();
    // The focus goes to the hidden box, so no box is left selected for typing after a move.
    Text3->setFocus();
}

void UsersWindow::cmdMovePrevious_Click()
{
    m_browser.movePrevious();
    afterMove();
    Text3->setFocus();
}

bool UsersWindow::inNewAccountMode() const
{
    return Command2->text() == cancelCaption;
}

void UsersWindow::Command2_Click()
{
    if (inNewAccountMode())
        leaveNewAccountMode();
    else
        enterNewAccountMode();
}

void UsersWindow::enterNewAccountMode()
{
    // clearBoxes also clears the stored-password flag, so a new password is always hashed from
    // what is typed.
    clearBoxes();
    Command2->setText(cancelCaption);
    Command2->setToolTip(QStringLiteral("Click here to cancel"));
    Command3->setEnabled(false);
    // Navigation is switched off in the browser too, so the current row cannot change while a new
    // account is being typed.
    setRecordButtonsEnabled(false);
    Text1->setFocus();
}

void UsersWindow::leaveNewAccountMode()
{
    Command2->setText(addNewCaption);
    Command2->setToolTip(QStringLiteral("Click here to add a new record"));
    clearBoxes();
    Command3->setEnabled(true);
    setRecordButtonsEnabled(true);
    // When there is no current row, the boxes stay empty.
    if (m_users && !m_users->isEof())
        fillfields();
    Text3->setFocus();
}

void UsersWindow::Command3_Click()
{
    // The empty-field messages come first. With no list open, for example after a load error of
    // another kind, nothing is written.
    if (refuseEmptyField() || !m_users)
        return;
    if (inNewAccountMode())
        addAccount();
    else
        changeAccount();
}

bool UsersWindow::refuseEmptyField()
{
    if (Text1->text().isEmpty()) {
        message(QStringLiteral("The User Name field is blank. If you don't want to create a new "
                               "record click Cancel."),
                QStringLiteral("Empty Field"), Prompts::Icon::Information);
        Text1->setFocus();
        return true;
    }
    if (Text2->text().isEmpty()) {
        message(QStringLiteral("The Password Name field is blank. If you don't want to create a "
                               "new record click Cancel."),
                QStringLiteral("Empty Field"), Prompts::Icon::Information);
        Text2->setFocus();
        return true;
    }
    return false;
}

void UsersWindow::addAccount()
{
    const QString name = Text1->text();
    try {
        // Errors from the name lookup are caught below, like those of the write.
        if (nameTaken(name)) {
            message(QStringLiteral("There is already a User with that name. Please make the "
                                   "change before updating."),
                    QStringLiteral("Duplicate Name Detected"), Prompts::Icon::Critical);
            Text1->setFocus();
            return;
        }
        m_users->addNew();
        m_users->setValue(userNameColumn, name);
        // Only the digest of the typed password is stored.
        m_users->setValue(passwordColumn, PasswordHash::hash(Text2->text()));
        m_users->update();
    } catch (const DbError& error) {
        // The pending edit is dropped so that the recordset is not left mid-edit. The typed text
        // stays in the boxes, as the message says.
        m_users->cancelUpdate();
        reportNotSaved(error);
        return;
    }
    // This leaves the new-account mode in the same way as Cancel, but keeps the boxes for
    // fillfields to refill.
    Command2->setText(addNewCaption);
    Command2->setToolTip(QStringLiteral("Click here to add a new record"));
    Command2->setEnabled(true);
    setRecordButtonsEnabled(true);
    // The boxes are refilled from the browser's current row, and the arrows are reset.
    fillfields();
    message(QStringLiteral("User Name (%1) has been added to the database.").arg(name),
            QStringLiteral("Saved"), Prompts::Icon::None);
    Text3->setFocus();
}

// Names compare exactly: "admin" beside "Admin" is another account.
bool UsersWindow::nameTaken(const QString& name)
{
    ReaderRecordset names(*m_db, QStringLiteral("SELECT UserName FROM Users ORDER BY %1")
                                     .arg(BoardQueries::userOrder(*m_db)));
    for (; !names.isEof(); names.moveNext()) {
        if (names.text(userNameColumn) == name)
            return true;
    }
    return false;
}

// No duplicate test here: an existing account may take any name.
void UsersWindow::changeAccount()
{
    Command2->setEnabled(true);
    setRecordButtonsEnabled(true);
    try {
        m_users->setValue(userNameColumn, Text1->text());
        // The password is set before update(), so name and password go in one write.
        writeChangedPassword();
        m_users->update();
    } catch (const DbError& error) {
        m_users->cancelUpdate();
        reportNotSaved(error);
        return;
    }
    fillfields();
    message(QStringLiteral("Your changes have been saved."), QStringLiteral("Updates"),
            Prompts::Icon::Information);
    Text3->setFocus();
}

// A retyped password is written as its digest. Otherwise the stored one stays, except that a
// password an older file kept as typed is replaced by its digest on the way.
void UsersWindow::writeChangedPassword()
{
    // The flag is false when the box was typed in or the account had no password, so the box text
    // is hashed.
    if (!m_showsStoredPassword) {
        m_users->setValue(passwordColumn, PasswordHash::hash(Text2->text()));
        return;
    }
    const QString stored = m_users->text(passwordColumn);
    // Example: a password stored as typed is rewritten as its digest, while a stored digest is not
    // set at all and stays as it is.
    if (PasswordCheck::isStoredAsTyped(stored))
        m_users->setValue(passwordColumn, PasswordHash::hash(stored));
}

void UsersWindow::reportNotSaved(const DbError& error)
{
    qCWarning(lcDb).noquote() << "UsersWindow: the account" << Text1->text()
                              << "was not saved:" << error.describe();
    // NoCurrentRow means Update was pressed with no account shown, for example on an empty list.
    const QString reason =
        error.kind() == DbError::Kind::NoCurrentRow
            ? QStringLiteral("there is no account here to change; click \"Add New\" to create one")
            : QStringLiteral("the database could not be written (%1)").arg(error.message());
    message(QStringLiteral("The account was not saved: %1. What you entered is still in the "
                           "boxes.")
                .arg(reason),
            QStringLiteral("Account Not Saved"), Prompts::Icon::Critical);
}

void UsersWindow::Command4_Click()
{
    // An empty name box is taken to mean that no account is shown.
    if (Text1->text().isEmpty()) {
        Text3->setFocus();
        message(QStringLiteral("No Record to Delete."), QStringLiteral("No Record To Delete"),
                Prompts::Icon::None);
        return;
    }
    if (!m_users)
        return;
    try {
        // The count runs inside the try, so a failed read is reported as a failed deletion.
        if (refuseDeletingLastAccount())
            return;
        // Any answer other than Yes cancels the deletion.
        if (m_prompts.message(QStringLiteral("Are you sure you want to delete this User record?"),
                              QStringLiteral("Delete?"), Prompts::Icon::Question,
                              Prompts::Buttons::YesNo) != Prompts::Answer::Yes) {
            Text1->setFocus();
            return;
        }
        deleteCurrentAccount();
    } catch (const DbError& error) {
        // With no current row there is nothing to delete: the boxes are emptied and no message is
        // shown.
        if (error.kind() != DbError::Kind::NoCurrentRow) {
            reportNotDeleted(error);
            return;
        }
        clearBoxes();
        Text3->setFocus();
    }
}

// Without any account the log-in would lock everybody out.
bool UsersWindow::refuseDeletingLastAccount()
{
    QSqlQuery count = m_db->run(QStringLiteral("SELECT COUNT(*) FROM Users"));
    // Only more than one account allows a deletion. For example, two accounts leave one, while
    // one, zero or no row at all are refused.
    const qint64 accounts = count.next() ? count.value(0).toLongLong() : 0;
    if (accounts > 1)
        return false;
    message(QStringLiteral("You can not delete the last user in the database. You must have at "
                           "least one user. If you did you could be locked out of this "
                           "application."),
            QStringLiteral("Error - Can't Delete Last Record"), Prompts::Icon::Critical);
    Text3->setFocus();
    return true;
}

// Afterwards the account that followed is shown, or the one before when the deleted one was
// last in the list.
void UsersWindow::deleteCurrentAccount()
{
    // The browser removes the row, shows its message and moves on, calling showAccount or
    // clearBoxes.
    m_browser.deleteCurrent(QStringLiteral("The record was deleted."));
    afterMove();
    Text1->setFocus();
}

void UsersWindow::reportNotDeleted(const DbError& error)
{
    qCWarning(lcDb).noquote() << "UsersWindow::Command4_Click: the account" << Text1->text()
                              << "was not deleted:" << error.describe();
    message(QStringLiteral("The account was not deleted: the database could not be written "
                           "(%1).")
                .arg(error.message()),
            QStringLiteral("Account Not Deleted"), Prompts::Icon::Critical);
    Text3->setFocus();
}

void UsersWindow::setRecordButtonsEnabled(bool enabled)
{
    // The browser's own navigation is switched as well, not only the arrow buttons.
    m_browser.setNavigationEnabled(enabled);
    for (QPushButton* button : {Command4, cmdMovePrevious, cmdMoveNext})
        button->setEnabled(enabled);
}

void UsersWindow::clearBoxes()
{
    Text1->clear();
    Text2->clear();
    // Empty boxes never keep a stored password, so a later save hashes whatever is typed.
    m_showsStoredPassword = false;
}

void UsersWindow::message(const QString& text, const QString& title, Prompts::Icon icon)
{
    m_prompts.message(text, title, icon);
}

void UsersWindow::endAfterMessage(const QString& text, const QString& title)
{
    message(text, title, Prompts::Icon::Critical);
    // The message is shown first, then the program is ended with exit code 1.
    m_endProgram(1);
}
