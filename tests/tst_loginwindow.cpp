/*
 * Drives the log-in window with real keystrokes and clicks over a fresh install, checking which
 * name and password pairs open the program, what the window prompts on a refusal, and how stored
 * passwords are read and rewritten. Each test builds a LogInFixture, seeds the Users table either
 * with a digest from PasswordHash or with a plain value, shows the window so focus behaves as for
 * a user, types, then confirms with Enter or the button. Outcomes are read from the fixture: the
 * log-in callback count, the exit codes passed out, the prompts recorded, and the stored password
 * column.
 */
#include "AdminSession.h"
#include "LoginWindow.h"
#include "PasswordHash.h"
#include "ScriptedPrompts.h"
#include "TestInstall.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace
{
// Title every refusal prompt carries; compared once for a single refusal and for each of several.
const QString notFoundTitle = "Not Found";

// The log-in window over a real install, shown and active so that focus moves as it would for
// a user; it records what the window asks of the program.
struct LogInFixture {
    TestInstall install;
    ScriptedPrompts prompts;
    // Counts calls of the window's log-in callback; a test expects 1 for an accepted attempt and 0
    // otherwise.
    int loggedIn = 0;
    // Each code the window passed to its exit callback, in order; the unreadable-accounts test
    // expects exactly one code, 1.
    QList<int> exitCodes;
    // Members are initialised in declaration order, so install must stay above session, and
    // session and prompts above window; reordering them would hand the window objects not yet
    // built.
    AdminSession session{install.folder()};
    LoginWindow window{session, prompts, [this] { ++loggedIn; },
                       [this](int code) { exitCodes << code; }};
    // Looked up by object name and null if no such child exists; show() reports that as failure
    // before any typing would dereference it.
    QLineEdit* text1 = window.findChild<QLineEdit*>("Text1");
    QLineEdit* text2 = window.findChild<QLineEdit*>("Text2");
    QPushButton* command1 = window.findChild<QPushButton*>("Command1");

    // Stores the password as the accounts window does, as a digest.
    void addUser(const QString& name, const QString& password)
    {
        addStoredUser(name, PasswordHash::hash(password));
    }

    void addStoredUser(const QString& name, const QString& storedPassword)
    {
        // Inserts the value unchanged, so passing plain text reproduces an older file whose
        // passwords were kept as typed.
        install.db().run("INSERT INTO Users (UserName, UserPassword) VALUES (?, ?)",
                         {name, storedPassword});
    }

    QString storedPassword(const QString& name)
    {
        QSqlQuery row =
            install.db().run("SELECT UserPassword FROM Users WHERE UserName = ?", {name});
        // An empty string when no row has the name; with several rows of one name only the first
        // returned is read.
        return row.next() ? row.value(0).toString() : QString();
    }

    bool show()
    {
        window.show();
        // Keystrokes and focus moves land only in an active window; qWaitForWindowActive returns
        // false on timeout, which each test's QVERIFY turns into a failure.
        QApplication::setActiveWindow(&window);
        return text1 && text2 && command1 && QTest::qWaitForWindowActive(&window);
    }

    // Types the name, Enter (which moves on to the password box), then the password.
    void type(const QString& name, const QString& password)
    {
        // Focus starts in the name box so that the first Return moves it to the password box, as a
        // user's would.
        text1->setFocus();
        QTest::keyClicks(text1, name);
        QTest::keyClick(text1, Qt::Key_Return);
        QTest::keyClicks(text2, password);
    }

    void confirmWithEnter() { QTest::keyClick(text2, Qt::Key_Return); }
    void confirmWithButton() { QTest::mouseClick(command1, Qt::LeftButton); }
};
} // namespace

class TestLoginWindow : public QObject
{
    Q_OBJECT

private slots:
    void namesAndPasswordsMatchExactly_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("the stored name and password log in") << "Admin"
                                                             << "Secret" << true;
        QTest::newRow("a name in other letter case is refused") << "admin"
                                                                << "Secret" << false;
        QTest::newRow("a password in other letter case is refused") << "Admin"
                                                                    << "secret" << false;
        // Blanks before and after the name are expected to vanish when Return moves focus on, so "
        // Admin " logs in as Admin.
        QTest::newRow("blanks around the name go when the focus moves on") << "  Admin "
                                                                           << "Secret" << true;
        QTest::newRow("an empty name and password are refused") << ""
                                                                << "" << false;
    }

    void namesAndPasswordsMatchExactly()
    {
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(bool, accepted);
        LogInFixture f;
        f.addUser("Admin", "Secret");
        QVERIFY(f.show());
        f.type(name, password);
        f.confirmWithEnter();
        // An accepted attempt calls the callback once, hides the window and shows no message; a
        // refused one leaves the window up with exactly one message.
        QCOMPARE(f.loggedIn, accepted ? 1 : 0);
        QCOMPARE(f.window.isVisible(), !accepted);
        QCOMPARE(f.prompts.messages.size(), accepted ? 0 : 1);
    }

    void aTrailingBlankInThePasswordCountsUnlessTheFocusLeftTheBox_data()
    {
        QTest::addColumn<bool>("withButton");
        QTest::addColumn<bool>("accepted");
        // With Enter the focus never leaves the password box, so "Secret " keeps its blank and is
        // refused; clicking Log In takes focus away first, and the trimmed "Secret" matches.
        QTest::newRow("confirmed with Enter, the blank is compared") << false << false;
        QTest::newRow("confirmed with Log In, the blank is trimmed first") << true << true;
    }

    void aTrailingBlankInThePasswordCountsUnlessTheFocusLeftTheBox()
    {
        QFETCH(bool, withButton);
        QFETCH(bool, accepted);
        LogInFixture f;
        f.addUser("Admin", "Secret");
        QVERIFY(f.show());
        f.type("Admin", "Secret ");
        // Waits until focus is in the password box, so the button click really moves it away from
        // there.
        QTRY_VERIFY(f.text2->hasFocus());
        if (withButton)
            f.confirmWithButton();
        else
            f.confirmWithEnter();
        QCOMPARE(f.loggedIn, accepted ? 1 : 0);
    }

    void aFailedAttemptClearsTheBoxesAndAsksAgain()
    {
        LogInFixture f;
        f.addUser("Admin", "Secret");
        QVERIFY(f.show());
        f.type("Admin", "wrong");
        f.confirmWithButton();
        // After a refusal both boxes are expected empty and focus back in the name box, so the
        // next type() starts clean.
        QCOMPARE(f.text1->text(), QString());
        QCOMPARE(f.text2->text(), QString());
        QTRY_VERIFY(f.text1->hasFocus());
        QCOMPARE(f.prompts.messages.size(), 1);
        QCOMPARE(f.prompts.messages[0].text,
                 QString("The User name or Password you entered does not exist. Please try "
                         "again."));
        QCOMPARE(f.prompts.messages[0].title, notFoundTitle);
        QCOMPARE(f.prompts.messages[0].icon, Prompts::Icon::Critical);

        // A correct second attempt in the same window still logs in, so a refusal leaves the
        // window usable.
        f.type("Admin", "Secret");
        f.confirmWithEnter();
        QCOMPARE(f.loggedIn, 1);
    }

    void withoutAccountsEveryAttemptIsRefused()
    {
        LogInFixture f;
        QVERIFY(f.show());
        // Three attempts with no Users rows: each gives its own Not Found prompt, and none logs in
        // or ends the program.
        for (int attempt = 0; attempt < 3; ++attempt) {
            f.type("Admin", "Secret");
            f.confirmWithEnter();
        }
        QCOMPARE(f.prompts.messages.size(), 3);
        for (const auto& message : f.prompts.messages)
            QCOMPARE(message.title, notFoundTitle);
        QVERIFY(f.window.isVisible());
        QCOMPARE(f.loggedIn, 0);
        QVERIFY(f.exitCodes.isEmpty());
    }

    void aMatchingNameWithAnotherPasswordIsPassedOver()
    {
        LogInFixture f;
        f.addUser("Chef", "first");
        // Two rows share the name Chef; the second row's password must still log in, so the check
        // cannot stop at the first row found by name.
        f.addUser("Chef", "second");
        QVERIFY(f.show());
        f.type("Chef", "second");
        f.confirmWithEnter();
        QCOMPARE(f.loggedIn, 1);
        QVERIFY(f.prompts.messages.isEmpty());
        QVERIFY(!f.window.isVisible());
    }

    // Older files kept passwords as typed: such a password still logs in, and is replaced by
    // its digest on the way.
    void aPasswordKeptAsTypedLogsInAndIsStoredAsADigest()
    {
        LogInFixture f;
        f.addStoredUser("Admin", "Secret");
        f.addStoredUser("Chef", "Kitchen");
        QVERIFY(f.show());
        f.type("Admin", "Secret");
        f.confirmWithEnter();
        QCOMPARE(f.loggedIn, 1);
        const QString stored = f.storedPassword("Admin");
        // The Admin row now holds a digest that verifies against the typed password, while Chef's
        // plain value is untouched: only the account that logged in is rewritten.
        QVERIFY(PasswordHash::isHash(stored));
        QVERIFY(PasswordHash::verify(stored, "Secret"));
        QCOMPARE(f.storedPassword("Chef"), QString("Kitchen"));

        // A second fixture over a fresh install stores that digest directly; logging in again must
        // leave it unchanged, so an existing digest is not hashed a second time.
        LogInFixture again;
        again.addStoredUser("Admin", stored);
        QVERIFY(again.show());
        again.type("Admin", "Secret");
        again.confirmWithEnter();
        QCOMPARE(again.loggedIn, 1);
        QCOMPARE(again.storedPassword("Admin"), stored);
    }

    void aPasswordKeptAsTypedLogsInWhenItsDigestCannotBeWritten()
    {
        LogInFixture f;
        f.addStoredUser("Admin", "Secret");
        // The trigger aborts every UPDATE on Users, so writing the digest fails; the log-in must
        // still succeed with no prompt or exit, and the plain value stays.
        f.install.db().run("CREATE TRIGGER refuse BEFORE UPDATE ON Users BEGIN "
                           "SELECT RAISE(ABORT, 'locked'); END");
        QVERIFY(f.show());
        f.type("Admin", "Secret");
        f.confirmWithEnter();
        QCOMPARE(f.loggedIn, 1);
        QVERIFY(f.prompts.messages.isEmpty());
        QVERIFY(f.exitCodes.isEmpty());
        QCOMPARE(f.storedPassword("Admin"), QString("Secret"));
    }

    void aPasswordKeptAsTypedMatchesOnlyExactly()
    {
        LogInFixture f;
        f.addStoredUser("Admin", "Secret");
        QVERIFY(f.show());
        // A plain stored password compares case by case too, and a refused attempt leaves it as it
        // was.
        f.type("Admin", "secret");
        f.confirmWithEnter();
        QCOMPARE(f.loggedIn, 0);
        QCOMPARE(f.storedPassword("Admin"), QString("Secret"));
    }

    // The session's database was opened at start-up; accounts it cannot read still end the
    // program, with the message the window always gave.
    void accountsThatCannotBeReadEndTheProgram()
    {
        LogInFixture f;
        f.addUser("Admin", "Secret");
        // Dropping Users after the session opened makes the account lookup fail at confirm time,
        // not at start-up.
        f.install.db().run("DROP TABLE Users");
        QVERIFY(f.show());
        f.type("Admin", "Secret");
        f.confirmWithEnter();
        QCOMPARE(f.exitCodes, QList<int>{1});
        QCOMPARE(f.prompts.messages.size(), 1);
        QCOMPARE(f.prompts.messages[0].title, QString("Database File(s) Not Found"));
        QCOMPARE(f.prompts.messages[0].text,
                 QString("Database File(s) not found. Contact your computer administrator.\r\n\r\n"
                         "You should have two folders in the same directory that this application "
                         "resides.\r\n\r\n"
                         "One of those folders should be called XRLOG. Inside this folder should "
                         "be a file called REZAZ.oda.\r\n\r\n"
                         "The other Folder should be called XRDATA with a file called XRDB.mdb "
                         "inside. Never change any of the names of these folders, or files."));
        QCOMPARE(f.prompts.messages[0].icon, Prompts::Icon::Critical);
        QCOMPARE(f.loggedIn, 0);
    }

    void theWindowShowsTheVersionAndMasksThePassword()
    {
        LogInFixture f;
        // Read straight after construction, without show(); these checks need no active window.
        QCOMPARE(f.window.findChild<QLabel*>("Label3")->text(), QString("Version 3.9.0"));
        QCOMPARE(f.text2->echoMode(), QLineEdit::Password);
        QTest::keyClicks(f.text2, "ab c");
        // Password echo shows one mask per character, blank included: four characters typed, four
        // asterisks.
        QCOMPARE(f.text2->displayText(), QString("****"));
    }
};

// QTEST_MAIN rather than the GUI-less variant, since the window needs a QApplication to show and
// take focus.
QTEST_MAIN(TestLoginWindow)
#include "tst_loginwindow.moc"
