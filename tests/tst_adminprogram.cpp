/*
 * Runs AdminProgram::start the way main does, over a real TestInstall with log-in switched on or
 * off and one stored account, and checks what comes next: a log-in window, the slide manager with
 * its menu bar, or an exit code. The fixture passes start a database opener that counts its calls,
 * which lets a test show that one session serves the whole run. Windows are found among the
 * visible top-level widgets, and cleanup closes all of them so a failed test leaves nothing
 * behind.
 */
#include "AdminMenuBar.h"
#include "AdminProgram.h"
#include "AdminStartup.h"
#include "BoardSchema.h"
#include "Clock.h"
#include "LoginWindow.h"
#include "PasswordHash.h"
#include "ScriptedPrompts.h"
#include "SlideManagerWindow.h"
#include "TestInstall.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace
{
// Returns the first visible top-level window of the given type, or null when none is shown.
template <typename Window> Window* shownWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<Window*>(widget); window && window->isVisible())
            return window;
    return nullptr;
}

AdminMenuBar* menusOf(SlideManagerWindow* window)
{
    // Gives null for a missing window, and also when the window's bar is not an AdminMenuBar.
    return window ? qobject_cast<AdminMenuBar*>(window->menuBar()) : nullptr;
}

// The program over a real install, as main runs it, counting the database opens.
struct ProgramFixture {
    QTemporaryDir configHome;
    TestInstall install;
    ScriptedPrompts prompts;
    Clock clock;
    QList<int> endedWith;
    int opened = 0;
    // Members are built in declaration order, so prompts and clock exist before program takes
    // them. Every exit code the program reports is appended to endedWith.
    AdminProgram program{prompts, clock, [this](int code) { endedWith << code; }};

    // With log-in on, one account "Ann" with the password "pw".
    explicit ProgramFixture(const QString& logInSwitch)
    {
        // The log-in start mark reads the user's configuration folder: the test's own.
        qputenv("XDG_CONFIG_HOME", configHome.path().toUtf8());
        install.db().run("UPDATE Properties SET UseLogInOption = ?", {logInSwitch});
        install.db().run("INSERT INTO Users (UserName, UserPassword) VALUES ('Ann', ?)",
                         {PasswordHash::hash("pw")});
        // Closes the test's own handle, so the opener passed to start makes the only connection.
        install.closeDb();
    }

    // No value means the program is running with a window shown. A value is the exit code it ended
    // with.
    std::optional<int> start()
    {
        return program.start(install.folder(), [this](const InstallFolder& folder) {
            ++opened;
            return AdminSession::openDatabase(folder);
        });
    }

    static void logIn(LoginWindow* login)
    {
        login->findChild<QLineEdit*>("Text1")->setText("Ann");
        login->findChild<QLineEdit*>("Text2")->setText("pw");
        login->findChild<QPushButton*>("Command1")->click();
    }
};
} // namespace

class TestAdminProgram : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        // A failed run leaves its windows to the next test.
        for (QWidget* widget : QApplication::topLevelWidgets())
            widget->close();
    }

    void oneSessionServesTheWholeRun()
    {
        ProgramFixture f("yes");
        QCOMPARE(f.start(), std::nullopt);
        auto* login = shownWindow<LoginWindow>();
        QVERIFY(login);
        ProgramFixture::logIn(login);
        AdminMenuBar* menus = menusOf(shownWindow<SlideManagerWindow>());
        QVERIFY(menus);

        // The accounts window is modal: looked at, then closed, from inside its own loop.
        QStringList connectionsInUsersWindow;
        bool usersWindowShown = false;
        // trigger on the accounts entry does not return until the modal dialog closes. A
        // zero-delay timer therefore fires inside that dialog's loop, records what it sees, and
        // rejects the dialog so the test can go on.
        QTimer::singleShot(0, [&] {
            auto* users = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            usersWindowShown = users && users->objectName() == "Form4";
            // Taken while the dialog is open. A single name shows the accounts window uses the
            // session's connection instead of opening its own.
            connectionsInUsersWindow = QSqlDatabase::connectionNames();
            if (users)
                users->reject();
        });
        menus->mnuManageUserNames->trigger();
        QVERIFY(usersWindowShown);
        // The answer the zip code command reads from its input prompt; with it queued, no
        // complaint message follows.
        f.prompts.inputAnswers.enqueue(QString("54321"));
        menus->mnuEnterZipCode->trigger();

        QCOMPARE(f.opened, 1);
        QCOMPARE(connectionsInUsersWindow.size(), 1);
        QVERIFY(f.prompts.messages.isEmpty());
        QVERIFY(f.endedWith.isEmpty());
        // A separate open after the run reads the stored value straight from the file.
        const auto check = BoardDatabase::open(f.install.folder());
        QCOMPARE(Settings(check.get()).read("ZipCode"), QString("54321"));
    }

    void thePasswordEntryOffersTheOtherWay_data()
    {
        QTest::addColumn<QString>("logInSwitch");
        QTest::addColumn<QString>("caption");
        QTest::newRow("log-in off: straight to the slide manager")
            << "no" << AdminStartup::turnOnPasswordProtectCaption;
        QTest::newRow("log-in on: the slide manager after the log-in")
            << "yes" << AdminStartup::turnOffPasswordProtectCaption;
    }

    void thePasswordEntryOffersTheOtherWay()
    {
        QFETCH(QString, logInSwitch);
        QFETCH(QString, caption);
        ProgramFixture f(logInSwitch);
        QCOMPARE(f.start(), std::nullopt);
        // Only the log-in-on row shows a log-in window; with log-in off the slide manager is shown
        // at once.
        if (auto* login = shownWindow<LoginWindow>())
            ProgramFixture::logIn(login);
        AdminMenuBar* menus = menusOf(shownWindow<SlideManagerWindow>());
        QVERIFY(menus);
        // The caption offers the opposite of the current state: "no" gives the turn-on caption and
        // "yes" the turn-off one.
        QCOMPARE(menus->mnuTurnOnOffPasswordProtect->text(), caption);
        QCOMPARE(shownWindow<LoginWindow>(), nullptr);
    }

    void aDatabaseWithAnotherPasswordEndsTheProgramBeforeAnyWindow()
    {
        ProgramFixture f("no");
        // Stores a password check made for another password, so the program's own password no
        // longer matches. The opened handle is dropped at the end of the statement.
        BoardDatabase::open(f.install.folder())
            ->run("UPDATE DatabasePassword SET PasswordCheck = ?",
                  {BoardSchema::passwordCheck("SOMETHING1")});
        QCOMPARE(f.start(), std::optional<int>(1));
        QCOMPARE(f.prompts.messages.size(), 1);
        QCOMPARE(f.prompts.messages[0].title, QString("Wrong Password"));
        QCOMPARE(f.prompts.messages[0].text,
                 QString("You entered an incorrect password. This application will now close."));
        QCOMPARE(shownWindow<SlideManagerWindow>(), nullptr);
        QCOMPARE(shownWindow<LoginWindow>(), nullptr);
    }
};

QTEST_MAIN(TestAdminProgram)
#include "tst_adminprogram.moc"
