/*
 * Tests the accounts window over a real install database: adding, renaming, deleting and stepping
 * through user accounts, how passwords are stored as digests, and how failed writes and unreadable
 * tables are reported. UsersFixture owns the install, the scripted prompts and a session on the
 * install folder, builds the window on them, and records each exit code the window asks for. Tests
 * seed Users rows straight through SQL, call open(), and drive the window with real mouse clicks
 * and key presses. They then read the table back and check logins through LogInAccounts.
 */
#include "AdminSession.h"
#include "LogCapture.h"
#include "LogInAccounts.h"
#include "PasswordHash.h"
#include "ScriptedPrompts.h"
#include "TestInstall.h"
#include "UsersWindow.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace
{
// One Users row as read back. password is the stored column value, either a digest or, for a row
// written by an older file, the text as typed.
struct Account {
    QString name;
    QString password; // as stored
};

// The accounts window over a real install, shown and active so that focus and keys behave as
// they would for a user; it records what the window asks of the program.
struct UsersFixture {
    TestInstall install;
    ScriptedPrompts prompts;
    QList<int> exitCodes;
    // Members are built in declaration order, so install exists before the session takes its
    // folder, and session and prompts exist before the window takes them.
    AdminSession session{install.folder()};
    // The exit callback only records the code, so a test can check that the window asked to end
    // the program while the test process keeps running.
    UsersWindow window{session, prompts, [this](int code) { exitCodes << code; }};
    // Widgets are found by object name. A missing one leaves a null pointer, and open() then
    // reports failure instead of a test crashing on it.
    QLineEdit* text1 = window.findChild<QLineEdit*>("Text1");
    QLineEdit* text2 = window.findChild<QLineEdit*>("Text2");
    QWidget* text3 = window.findChild<QWidget*>("Text3");
    QPushButton* previous = window.findChild<QPushButton*>("cmdMovePrevious");
    QPushButton* next = window.findChild<QPushButton*>("cmdMoveNext");
    QPushButton* command2 = window.findChild<QPushButton*>("Command2");
    QPushButton* command3 = window.findChild<QPushButton*>("Command3");
    QPushButton* command4 = window.findChild<QPushButton*>("Command4");

    // Seeds a row without going through the window, so a test can also store a password kept as
    // typed rather than hashed.
    void addUser(const QString& name, const QString& storedPassword)
    {
        install.db().run("INSERT INTO Users (UserName, UserPassword) VALUES (?, ?)",
                         {name, storedPassword});
    }

    // Loads and shows the window; no message is expected on the way.
    bool open()
    {
        // load fails when the accounts cannot be read, and open then returns false without showing
        // the window.
        if (!window.load())
            return false;
        window.show();
        // The window must be active for focus checks and key clicks to land as they would for a
        // user.
        QApplication::setActiveWindow(&window);
        return text1 && text2 && text3 && previous && next && command2 && command3 && command4 &&
               QTest::qWaitForWindowActive(&window);
    }

    QList<Account> accounts()
    {
        QList<Account> stored;
        // ORDER BY ID gives insertion order, which is not the name order the window steps through.
        QSqlQuery rows = install.db().run("SELECT UserName, UserPassword FROM Users ORDER BY ID");
        while (rows.next())
            stored << Account{rows.value(0).toString(), rows.value(1).toString()};
        return stored;
    }

    QStringList names()
    {
        QStringList list;
        for (const Account& account : accounts())
            list << account.name;
        return list;
    }

    bool logsIn(const QString& name, const QString& password)
    {
        return LogInAccounts::contains(install.db(), name, password);
    }

    static void retype(QLineEdit* box, const QString& text)
    {
        // Focus, select-all and Backspace empty the box through key events, as a user would, so
        // the window's edit handling sees each change. An empty text leaves the box cleared.
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, text);
    }

    void click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    void addNew(const QString& name, const QString& password)
    {
        // Command2 is Add New and puts the window in adding mode; Command3 then saves the typed
        // account.
        click(command2);
        QTest::keyClicks(text1, name);
        QTest::keyClicks(text2, password);
        click(command3);
    }

    // Titles of all messages shown so far, in the order they were shown.
    QStringList titles() const
    {
        QStringList list;
        for (const auto& message : prompts.messages)
            list << message.title;
        return list;
    }
};
} // namespace

class TestUsersWindow : public QObject
{
    Q_OBJECT

private slots:
    void newNamesAreComparedCaseSensitively_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("added");
        // An existing "Admin" row is seeded, so "admin" differs only in letter case while "Admin"
        // is an exact repeat.
        QTest::newRow("a name differing only in letter case is another account") << "admin" << true;
        QTest::newRow("the same name is refused") << "Admin" << false;
    }

    void newNamesAreComparedCaseSensitively()
    {
        QFETCH(QString, name);
        QFETCH(bool, added);
        UsersFixture f;
        f.addUser("Admin", PasswordHash::hash("Secret"));
        QVERIFY(f.open());
        f.addNew(name, "pw");

        QCOMPARE(f.prompts.messages.size(), 1);
        const auto& said = f.prompts.messages[0];
        if (added) {
            QCOMPARE(f.names(), QStringList({"Admin", name}));
            // The confirmation quotes the name as it was typed.
            QCOMPARE(said.text, QString("User Name (admin) has been added to the database."));
            QCOMPARE(said.title, QString("Saved"));
            QCOMPARE(said.icon, Prompts::Icon::None);
            QCOMPARE(f.command2->text(), QString("Add New"));
            QCOMPARE(f.text1->text(), name);
        } else {
            QCOMPARE(f.names(), QStringList({"Admin"}));
            QCOMPARE(said.text, QString("There is already a User with that name. Please make the "
                                        "change before updating."));
            QCOMPARE(said.title, QString("Duplicate Name Detected"));
            QCOMPARE(said.icon, Prompts::Icon::Critical);
            // A refused addition stays in adding mode, keeps the typed name and puts focus back in
            // the name box so it can be corrected.
            QCOMPARE(f.command2->text(), QString("Cancel"));
            QCOMPARE(f.text1->text(), name);
            QTRY_VERIFY(f.text1->hasFocus());
        }
    }

    void anAccountMayBeRenamedToAnotherAccountsName()
    {
        UsersFixture f;
        f.addUser("Admin", PasswordHash::hash("one"));
        f.addUser("Chef", PasswordHash::hash("two"));
        QVERIFY(f.open());
        f.click(f.next);
        QCOMPARE(f.text1->text(), QString("Chef"));
        // Renaming is not checked for duplicates, unlike adding, so two rows can end up sharing a
        // name.
        UsersFixture::retype(f.text1, "Admin");
        f.click(f.command3);
        QCOMPARE(f.names(), QStringList({"Admin", "Admin"}));
        QCOMPARE(f.titles(), QStringList{"Updates"});
        QCOMPARE(f.prompts.messages[0].text, QString("Your changes have been saved."));
        QCOMPARE(f.prompts.messages[0].icon, Prompts::Icon::Information);
        // The renamed row still logs in with its own password, so the rename kept its digest.
        QVERIFY(f.logsIn("Admin", "two"));
    }

    void theLastAccountCannotBeDeleted()
    {
        UsersFixture f;
        f.addUser("Admin", PasswordHash::hash("Secret"));
        QVERIFY(f.open());
        // With a single account, Delete is refused at once, with no Yes/No question first.
        f.click(f.command4);
        QCOMPARE(f.names(), QStringList{"Admin"});
        QCOMPARE(f.prompts.messages.size(), 1);
        QCOMPARE(f.prompts.messages[0].text,
                 QString("You can not delete the last user in the database. You must have at "
                         "least one user. If you did you could be locked out of this "
                         "application."));
        QCOMPARE(f.prompts.messages[0].title, QString("Error - Can't Delete Last Record"));
        QCOMPARE(f.prompts.messages[0].icon, Prompts::Icon::Critical);
        QCOMPARE(f.text1->text(), QString("Admin"));
    }

    void deletingShowsTheNeighbouringAccount_data()
    {
        QTest::addColumn<int>("stepsOn");
        QTest::addColumn<Prompts::Answer>("answer");
        QTest::addColumn<QStringList>("remaining");
        QTest::addColumn<QString>("shown");
        // stepsOn counts Next clicks from the first account. Deleting Al (0 steps) or Cy (2 steps)
        // leaves Bea on screen either way, as the neighbour after or before.
        QTest::newRow("deleting the first account shows the one after it")
            << 0 << Prompts::Answer::Yes << QStringList{"Bea", "Cy"} << "Bea";
        QTest::newRow("deleting the last account shows the one before it")
            << 2 << Prompts::Answer::Yes << QStringList{"Al", "Bea"} << "Bea";
        QTest::newRow("answering No deletes nothing")
            << 1 << Prompts::Answer::No << QStringList{"Al", "Bea", "Cy"} << "Bea";
    }

    void deletingShowsTheNeighbouringAccount()
    {
        QFETCH(int, stepsOn);
        QFETCH(Prompts::Answer, answer);
        QFETCH(QStringList, remaining);
        QFETCH(QString, shown);
        UsersFixture f;
        for (const char* name : {"Al", "Bea", "Cy"})
            f.addUser(name, PasswordHash::hash(name));
        QVERIFY(f.open());
        for (int step = 0; step < stepsOn; ++step)
            f.click(f.next);
        // The queued answer replies to the Delete? question.
        f.prompts.answers << answer;
        f.click(f.command4);
        QCOMPARE(f.names(), remaining);
        QCOMPARE(f.text1->text(), shown);
        QCOMPARE(f.prompts.messages[0].title, QString("Delete?"));
        QCOMPARE(f.prompts.messages[0].buttons, Prompts::Buttons::YesNo);
        // A confirmed delete adds a Deleted message, while No adds nothing.
        const QStringList expected = answer == Prompts::Answer::Yes
                                         ? QStringList{"Delete?", "Deleted"}
                                         : QStringList{"Delete?"};
        QCOMPARE(f.titles(), expected);
        // Focus returns to the name box whatever the answer.
        QTRY_VERIFY(f.text1->hasFocus());
    }

    void enterInThePasswordBoxSwitchesTheMode()
    {
        UsersFixture f;
        f.addUser("Admin", PasswordHash::hash("Secret"));
        QVERIFY(f.open());

        f.text2->setFocus();
        // Return in the password box acts as Add New when the window is browsing.
        QTest::keyClick(f.text2, Qt::Key_Return);
        // In adding mode the boxes are cleared and every other button is disabled, so Cancel or a
        // save are the only ways out.
        QCOMPARE(f.command2->text(), QString("Cancel"));
        QCOMPARE(f.command2->toolTip(), QString("Click here to cancel"));
        QCOMPARE(f.text1->text(), QString());
        QCOMPARE(f.text2->text(), QString());
        for (QPushButton* button : {f.command3, f.command4, f.previous, f.next})
            QVERIFY(!button->isEnabled());
        QTRY_VERIFY(f.text1->hasFocus());

        QTest::keyClicks(f.text1, "Chef");
        QTest::keyClicks(f.text2, "pw");
        // The second Return switches back as Cancel would: nothing is stored and no message is
        // shown, even with both boxes filled, and the first account is shown again.
        QTest::keyClick(f.text2, Qt::Key_Return);
        QCOMPARE(f.command2->text(), QString("Add New"));
        QCOMPARE(f.command2->toolTip(), QString("Click here to add a new record"));
        QCOMPARE(f.names(), QStringList{"Admin"});
        QCOMPARE(f.text1->text(), QString("Admin"));
        for (QPushButton* button : {f.command3, f.command4, f.previous, f.next})
            QVERIFY(button->isEnabled());
        QVERIFY(f.prompts.messages.isEmpty());
    }

    void eachBoxEnablesUpdateOnItsOwn()
    {
        UsersFixture f;
        f.addUser("Admin", PasswordHash::hash("Secret"));
        QVERIFY(f.open());
        UsersFixture::retype(f.text1, "");
        // Emptying the name leaves Update disabled, and typing in the password box alone enables
        // it.
        QVERIFY(!f.command3->isEnabled());
        QTest::keyClicks(f.text2, "x");
        QVERIFY(f.command3->isEnabled());
        // A save with an empty name is refused with a message, and nothing is written.
        f.click(f.command3);
        QCOMPARE(f.prompts.messages.size(), 1);
        QCOMPARE(f.prompts.messages[0].text,
                 QString("The User Name field is blank. If you don't want to create a new record "
                         "click Cancel."));
        QCOMPARE(f.prompts.messages[0].title, QString("Empty Field"));
        QCOMPARE(f.names(), QStringList{"Admin"});
        QTRY_VERIFY(f.text1->hasFocus());
    }

    void aNewAccountIsStoredAsADigestAndLogsIn()
    {
        UsersFixture f;
        f.addUser("Admin", PasswordHash::hash("Secret"));
        QVERIFY(f.open());
        f.addNew("Chef", "pa55 word");
        const QList<Account> stored = f.accounts();
        QCOMPARE(stored.size(), 2);
        // The stored password is a digest, and it logs in only with the full typed text, not with
        // a prefix of it.
        QVERIFY(PasswordHash::isHash(stored[1].password));
        QVERIFY(f.logsIn("Chef", "pa55 word"));
        QVERIFY(!f.logsIn("Chef", "pa55"));
        // The box shows a masked stand-in, never the digest.
        QVERIFY(!f.text2->text().isEmpty());
        QVERIFY(f.text2->text() != stored[1].password);
        // One asterisk for each character of the box's text.
        QCOMPARE(f.text2->displayText(), QString(f.text2->text().size(), '*'));
    }

    void savingAnAccountKeepsOrReplacesItsPassword_data()
    {
        QTest::addColumn<bool>("storedAsDigest");
        QTest::addColumn<QString>("retyped"); // empty: the password box is left alone
        QTest::addColumn<QString>("logsInWith");
        QTest::addColumn<bool>("sameBytes");
        QTest::newRow("saving without retyping keeps the digest byte for byte") << true << ""
                                                                                << "Secret" << true;
        QTest::newRow("a retyped password replaces the digest") << true << "Fresh"
                                                                << "Fresh" << false;
        QTest::newRow("a password an older file kept as typed is hashed on saving")
            << false << ""
            << "Secret" << false;
    }

    void savingAnAccountKeepsOrReplacesItsPassword()
    {
        QFETCH(bool, storedAsDigest);
        QFETCH(QString, retyped);
        QFETCH(QString, logsInWith);
        QFETCH(bool, sameBytes);
        UsersFixture f;
        // before holds either a digest of Secret or Secret kept as typed, as an older file would
        // hold it.
        const QString before = storedAsDigest ? PasswordHash::hash("Secret") : "Secret";
        f.addUser("Admin", before);
        QVERIFY(f.open());
        // The box never shows the stored value, whether it is a digest or plain text.
        QVERIFY(f.text2->text() != before);
        UsersFixture::retype(f.text1, "Boss");
        if (!retyped.isEmpty())
            UsersFixture::retype(f.text2, retyped);
        f.click(f.command3);

        QCOMPARE(f.titles(), QStringList{"Updates"});
        const QString after = f.accounts().value(0).password;
        // Only an untouched password that was already a digest keeps its exact stored bytes. A
        // retyped or plain password gets a new digest.
        QCOMPARE(after == before, sameBytes);
        QVERIFY(PasswordHash::isHash(after));
        QVERIFY(f.logsIn("Boss", logsInWith));
        // Once a password is replaced, the old one must stop working.
        if (logsInWith != "Secret")
            QVERIFY(!f.logsIn("Boss", "Secret"));
    }

    void steppingPastEitherEndSaysSo()
    {
        UsersFixture f;
        f.addUser("Chef", PasswordHash::hash("two"));
        f.addUser("admin", PasswordHash::hash("one"));
        QVERIFY(f.open());
        QCOMPARE(f.text1->text(), QString("admin")); // in name order, whatever the letter case

        // Previous on the first account shows a message, disables Previous and stays on the same
        // account.
        f.click(f.previous);
        QCOMPARE(f.titles(), QStringList{"First Record"});
        QCOMPARE(f.prompts.messages[0].text, QString("You are at the first record."));
        QVERIFY(!f.previous->isEnabled());
        QCOMPARE(f.text1->text(), QString("admin"));

        f.click(f.next);
        QVERIFY(f.previous->isEnabled());
        QCOMPARE(f.text1->text(), QString("Chef"));
        f.click(f.next);
        QCOMPARE(f.titles(), QStringList({"First Record", "Last Record"}));
        QCOMPARE(f.prompts.messages[1].text, QString("You are at the last record."));
        QVERIFY(!f.next->isEnabled());
        QCOMPARE(f.text1->text(), QString("Chef"));
        // After the last-record message, focus goes to Text3.
        QTRY_VERIFY(f.text3->hasFocus());

        // Stepping away from either end enables that button again.
        f.click(f.previous);
        QVERIFY(f.next->isEnabled());
        QCOMPARE(f.text1->text(), QString("admin"));
    }

    void withoutAccountsTheWindowOpensEmptyAndTakesTheFirst()
    {
        UsersFixture f;
        QVERIFY(f.open());
        // With an empty table, the boxes are blank and no message is shown on opening.
        QCOMPARE(f.text1->text(), QString());
        QCOMPARE(f.text2->text(), QString());
        QVERIFY(f.prompts.messages.isEmpty());
        // Delete with nothing to delete has its own message instead of the last-account error.
        f.click(f.command4);
        QCOMPARE(f.titles(), QStringList{"No Record To Delete"});
        f.addNew("Admin", "Secret");
        QCOMPARE(f.names(), QStringList{"Admin"});
        QVERIFY(f.logsIn("Admin", "Secret"));
    }

    void aFailedWriteSavesNothingAndKeepsWhatWasTyped_data()
    {
        QTest::addColumn<bool>("adding");
        QTest::newRow("a new account that cannot be added") << true;
        QTest::newRow("a change that cannot be written") << false;
    }

    void aFailedWriteSavesNothingAndKeepsWhatWasTyped()
    {
        QFETCH(bool, adding);
        UsersFixture f;
        f.addUser("Admin", PasswordHash::hash("Secret"));
        const QList<Account> before = f.accounts();
        QVERIFY(f.open());
        // Triggers that abort every INSERT and UPDATE make the next write fail with the error text
        // "locked", which the window must pass on.
        for (const char* statement : {"INSERT", "UPDATE"})
            f.install.db().run(QString("CREATE TRIGGER refuse_%1 BEFORE %1 ON Users BEGIN "
                                       "SELECT RAISE(ABORT, 'locked'); END")
                                   .arg(statement));
        LogCapture log;
        if (adding) {
            f.addNew("Chef", "pw");
        } else {
            UsersFixture::retype(f.text1, "Chef");
            UsersFixture::retype(f.text2, "pw");
            f.click(f.command3);
        }

        QCOMPARE(f.prompts.messages.size(), 1);
        const auto& said = f.prompts.messages[0];
        QCOMPARE(said.title, QString("Account Not Saved"));
        QCOMPARE(said.icon, Prompts::Icon::Critical);
        QVERIFY2(said.text.startsWith("The account was not saved") && said.text.contains("locked"),
                 qPrintable(said.text));
        const QStringList logged = log.linesOf("brevix.db");
        QCOMPARE(logged.size(), 1);
        // The log line names the account and the database error, but never the typed password.
        QVERIFY2(logged[0].contains("account Chef was not saved") && logged[0].contains("locked") &&
                     !logged[0].contains("pw"),
                 qPrintable(logged[0]));
        // The typed text stays in the boxes and the mode is the same as before the save, so the
        // user can simply retry.
        QCOMPARE(f.text1->text(), QString("Chef"));
        QCOMPARE(f.text2->text(), QString("pw"));
        QCOMPARE(f.command2->text(), QString(adding ? "Cancel" : "Add New"));
        // The table keeps its size, and the first row keeps its name and stored bytes.
        QCOMPARE(f.accounts().size(), before.size());
        QCOMPARE(f.accounts()[0].name, before[0].name);
        QCOMPARE(f.accounts()[0].password, before[0].password);

        // Once the database takes writes again, the same entry saves once and completely.
        for (const char* statement : {"INSERT", "UPDATE"})
            f.install.db().run(QString("DROP TRIGGER refuse_%1").arg(statement));
        // The same Command3 click now saves once: an addition gives Saved and a second name, and a
        // change gives Updates and renames Admin to Chef.
        f.click(f.command3);
        QCOMPARE(f.titles().last(), QString(adding ? "Saved" : "Updates"));
        QCOMPARE(f.names(), adding ? QStringList({"Admin", "Chef"}) : QStringList{"Chef"});
        QVERIFY(f.logsIn("Chef", "pw"));
    }

    // A write that failed must not linger: the next save, of another account or in the other
    // mode, writes only what it shows.
    void aFailedWriteLeavesNothingForTheNextSave_data()
    {
        QTest::addColumn<bool>("adding");
        QTest::newRow("after a failed addition, saving an account adds nothing") << true;
        QTest::newRow("after a failed change, saving another account keeps its password") << false;
    }

    void aFailedWriteLeavesNothingForTheNextSave()
    {
        QFETCH(bool, adding);
        UsersFixture f;
        f.addUser("Admin", PasswordHash::hash("Secret"));
        f.addUser("Bob", PasswordHash::hash("Bob's"));
        const QList<Account> before = f.accounts();
        QVERIFY(f.open());
        // INSERT always fails, but UPDATE fails only for rows renamed to Chef, so saving another
        // account afterwards can succeed.
        f.install.db().run("CREATE TRIGGER refuse BEFORE INSERT ON Users BEGIN "
                           "SELECT RAISE(ABORT, 'locked'); END");
        f.install.db().run("CREATE TRIGGER refuse_update BEFORE UPDATE ON Users WHEN "
                           "NEW.UserName = 'Chef' BEGIN SELECT RAISE(ABORT, 'locked'); END");
        // In adding mode the failed addition is cancelled with Command2. Otherwise the failed edit
        // is left by stepping on to Bob.
        if (adding) {
            f.addNew("Chef", "pw");
            f.click(f.command2);
        } else {
            UsersFixture::retype(f.text1, "Chef");
            UsersFixture::retype(f.text2, "pw");
            f.click(f.command3);
            f.click(f.next);
        }
        QCOMPARE(f.titles(), QStringList{"Account Not Saved"});
        // This save must write only the account now shown, as it stands, so every row, passwords
        // included, matches its state before the failed write.
        f.click(f.command3);

        QCOMPARE(f.titles().last(), QString("Updates"));
        const QList<Account> after = f.accounts();
        QCOMPARE(after.size(), before.size());
        for (int i = 0; i < after.size(); ++i) {
            QCOMPARE(after[i].name, before[i].name);
            QCOMPARE(after[i].password, before[i].password);
        }
    }

    // The session's database was opened at start-up; a table it cannot read still ends the
    // program, with the message the window always gave.
    void accountsThatCannotBeReadEndTheProgram()
    {
        UsersFixture f;
        f.addUser("Admin", PasswordHash::hash("Secret"));
        // Dropping the table makes the accounts unreadable, while the database file itself still
        // opens.
        f.install.db().run("DROP TABLE Users");
        QVERIFY(!f.window.load());
        // The window asks for exit code 1 through the fixture's callback, which only records it.
        QCOMPARE(f.exitCodes, QList<int>{1});
        QCOMPARE(f.prompts.messages.size(), 1);
        QCOMPARE(f.prompts.messages[0].title, QString("Database File Not Found"));
        QCOMPARE(f.prompts.messages[0].text,
                 QString("Database File not found. Contact your computer administrator"));
        QCOMPARE(f.prompts.messages[0].icon, Prompts::Icon::Critical);
    }
};

// QTEST_MAIN builds a full QApplication, which the window's widgets need.
QTEST_MAIN(TestUsersWindow)
#include "tst_userswindow.moc"
