/*
 * Builds the log-in window and decides what happens to each attempt. A click on Log In, or Enter
 * in the password box, opens the database from the install folder and asks LogInAccounts whether
 * the name and password match. On a match it runs the logged-in callback and closes; otherwise it
 * clears both boxes and shows a refusal. A database error is logged and handled by its kind:
 * missing files or a wrong database password end the program with code 1 after a message, and no
 * current row counts as a refusal.
 */
#include "LoginWindow.h"

#include "AccountFields.h"
#include "BoardDatabase.h"
#include "DatabaseMessages.h"
#include "LogInAccounts.h"
#include "Logging.h"
#include "Prompts.h"
#include "Vendor.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace
{

// This text is shown when the database provider fails. Its paragraphs are separated by
// carriage-return and line-feed pairs.
QString databaseNotFoundText()
{
    return QStringLiteral(
        "Database File(s) not found. Contact your computer administrator.\r\n\r\n"
        "You should have two folders in the same directory that this application resides.\r\n\r\n"
        "One of those folders should be called XRLOG. Inside this folder should be a file called "
        "REZAZ.oda.\r\n\r\n"
        "The other Folder should be called XRDATA with a file called XRDB.mdb inside. Never change "
        "any of the names of these folders, or files.");
}
} // namespace

LoginWindow::LoginWindow(const InstallFolder& folder, Prompts& prompts,
                         std::function<void()> onLoggedIn,
                         std::function<void(int exitCode)> endProgram, QWidget* parent)
    : QWidget(parent), m_folder(folder), m_prompts(prompts), m_onLoggedIn(std::move(onLoggedIn)),
      m_endProgram(std::move(endProgram))
{
    // Controls must exist before they are laid out and connected, since both later steps use the
    // pointers set here.
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Brevix - Log In"));
    createControls();
    layOutControls();
    connectControls();
}

void LoginWindow::createControls()
{
    // AccountFields builds the two label-and-box pairs, with this window as their parent; only
    // their pointers are kept here.
    const AccountFields fields(this, QStringLiteral("Enter your user name"),
                               QStringLiteral("Enter your Password"));
    Label1 = fields.Label1;
    Text1 = fields.Text1;
    Label2 = fields.Label2;
    Text2 = fields.Text2;

    Label3 = new QLabel(QStringLiteral("Version %1").arg(QLatin1String(Vendor::version)), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setToolTip(QStringLiteral("Version Number"));
    Label3->setForegroundRole(QPalette::PlaceholderText); // a quiet note, not a field

    Command1 = new QPushButton(QStringLiteral("Log In"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
}

void LoginWindow::layOutControls()
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(18, 18, 18, 14);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(10);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(Text1, 0, 1);
    grid->addWidget(Label2, 1, 0);
    grid->addWidget(Text2, 1, 1);
    // Row 2 stays empty, giving a 6-pixel gap above the version and button row.
    grid->setRowMinimumHeight(2, 6);
    grid->addWidget(Label3, 3, 0, Qt::AlignLeft | Qt::AlignVCenter);
    grid->addWidget(Command1, 3, 1, Qt::AlignRight);
    // The fixed size constraint makes the window take its layout's size, so the user cannot resize
    // it.
    grid->setSizeConstraint(QLayout::SetFixedSize);
    Text1->setMinimumWidth(220);
    Command1->setMinimumWidth(96);
}

void LoginWindow::connectControls()
{
    m_trimmer.watch(Text1);
    m_trimmer.watch(Text2);
    // Enter in the name box only moves focus to the password box; it never starts an attempt.
    connect(Text1, &QLineEdit::returnPressed, Text2, [this] { Text2->setFocus(); });
    // Enter leaves the focus in the password box, so its text is checked untrimmed.
    connect(Text2, &QLineEdit::returnPressed, this, &LoginWindow::attemptLogIn);
    connect(Command1, &QPushButton::clicked, this, &LoginWindow::attemptLogIn);
}

void LoginWindow::attemptLogIn()
{
    try {
        // A DbError from opening the database or reading the accounts is caught here, so none
        // escapes the slot.
        if (accountFound())
            logInSucceeded();
        else
            refuseLogIn();
    } catch (const DbError& error) {
        qCWarning(lcDb).noquote() << "LoginWindow::attemptLogIn: the accounts cannot be read from"
                                  << m_folder.databaseFile() << ":" << error.describe();
        handleAttemptError(error);
    }
}

// The connection lives only for the one attempt.
bool LoginWindow::accountFound() const
{
    const auto db = BoardDatabase::open(m_folder);
    return LogInAccounts::contains(*db, Text1->text(), Text2->text());
}

void LoginWindow::logInSucceeded()
{
    // The callback runs before the window closes.
    m_onLoggedIn();
    close();
}

void LoginWindow::refuseLogIn()
{
    // Both boxes are emptied and focus returns to the name box before the message, so the next try
    // starts from blank fields.
    Text1->clear();
    Text2->clear();
    Text1->setFocus();
    m_prompts.message(
        QStringLiteral("The User name or Password you entered does not exist. Please try again."),
        QStringLiteral("Not Found"), Prompts::Icon::Critical);
}

void LoginWindow::handleAttemptError(const DbError& error)
{
    switch (error.kind()) {
    case DbError::Kind::ProviderFailure:
        // Both ending kinds show their message and then call the end-program callback with exit
        // code 1.
        endAfterMessage(databaseNotFoundText(), QStringLiteral("Database File(s) Not Found"));
        return;
    case DbError::Kind::WrongPassword:
        endAfterMessage(DatabaseMessages::wrongPasswordText(),
                        DatabaseMessages::wrongPasswordTitle());
        return;
    case DbError::Kind::NoCurrentRow:
        // No row to read is the end of the accounts: nobody matched.
        refuseLogIn();
        return;
    default:
        return; // the attempt is abandoned; the window stays as it was
    }
}

void LoginWindow::endAfterMessage(const QString& text, const QString& title)
{
    m_prompts.message(text, title, Prompts::Icon::Critical);
    m_endProgram(1);
}
