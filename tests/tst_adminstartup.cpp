/*
 * Checks AdminStartup::decide, which looks at an install folder before any window opens and
 * returns a Decision: show the log-in, show the slide manager, or end with a nonzero exit code.
 * The cases cover the values of the log-in switch, a database file that is missing or is not a
 * database, a database with another password's check, an empty server database whose tables the
 * user may agree to create, and a server that cannot be reached. Each failure ends after one
 * critical message, except a refused table creation, which adds the missing-database message after
 * the question.
 */
#include "AdminStartup.h"
#include "BoardSchema.h"
#include "ScriptedPrompts.h"
#include "TestInstall.h"

#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QtTest>

using Next = AdminStartup::Decision::Next;
// Registers the enums so they can be columns of the data tables.
Q_DECLARE_METATYPE(Next)
Q_DECLARE_METATYPE(Prompts::Answer)

namespace
{
// A loopback port nothing listens on.
int closedPort()
{
    // Listening without a port lets the system pick a free one. The probe closes when it leaves
    // scope, leaving a port with no listener.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return probe.serverPort();
}
} // namespace

class TestAdminStartup : public QObject
{
    Q_OBJECT

private slots:
    void theLogInSwitchChoosesTheFirstWindow_data()
    {
        QTest::addColumn<bool>("settingsRow");
        QTest::addColumn<QVariant>("logInSwitch");
        QTest::addColumn<Next>("next");
        // Only the exact lowercase "yes" and "no" pick a window. "Yes", an empty text, a Null
        // value and a missing row all end the program.
        QTest::newRow("yes asks for a log-in") << true << QVariant("yes") << Next::ShowLogIn;
        QTest::newRow("no opens the slide manager")
            << true << QVariant("no") << Next::ShowSlideManager;
        QTest::newRow("Yes with a capital ends the program")
            << true << QVariant("Yes") << Next::End;
        QTest::newRow("an empty switch ends the program") << true << QVariant("") << Next::End;
        QTest::newRow("a Null switch ends the program") << true << QVariant() << Next::End;
        QTest::newRow("no settings row reads as empty and ends the program")
            << false << QVariant() << Next::End;
    }

    void theLogInSwitchChoosesTheFirstWindow()
    {
        QFETCH(bool, settingsRow);
        QFETCH(QVariant, logInSwitch);
        QFETCH(Next, next);
        TestInstall install;
        if (settingsRow)
            install.db().run("UPDATE Properties SET UseLogInOption = ?", {logInSwitch});
        else
            install.db().run("DELETE FROM Properties");
        ScriptedPrompts prompts;
        InstallFolder folder = install.folder();
        const AdminStartup::Decision decision = AdminStartup::decide(folder, prompts);
        QCOMPARE(decision.next, next);
        // An unusable switch ends the program without showing any message.
        QVERIFY(prompts.messages.isEmpty());
    }

    void anUnusableDatabaseEndsWithTheMissingDatabaseMessage_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::newRow("database and backgrounds missing: only the database is told") << "missing";
        QTest::newRow("a file that is not a database") << "foreign";
    }

    void anUnusableDatabaseEndsWithTheMissingDatabaseMessage()
    {
        QFETCH(QString, damage);
        TestInstall install;
        const QString file = install.folder().databaseFile();
        // The database is closed first so that its file can be removed.
        install.closeDb();
        QVERIFY(QFile::remove(file));
        if (damage == "missing") {
            // The backgrounds folder goes too, yet only the database problem is reported.
            QVERIFY(QDir(install.folder().backgroundsFolder()).removeRecursively());
        } else {
            QFile foreign(file);
            QVERIFY(foreign.open(QIODevice::WriteOnly));
            // Plain text takes the database file's place, so the file exists but cannot be opened
            // as a database.
            foreign.write("Today's specials: soup and bread.\n");
        }
        ScriptedPrompts prompts;
        InstallFolder folder = install.folder();
        const AdminStartup::Decision decision = AdminStartup::decide(folder, prompts);
        QCOMPARE(decision.next, Next::End);
        QVERIFY(decision.exitCode != 0);
        QCOMPARE(prompts.messages.size(), 1);
        QCOMPARE(prompts.messages[0].title, QString("Missing Database File BrevixDB.mdb"));
        // The text is compared with missingDatabaseProblem(), so the test and the program share
        // the wording.
        QCOMPARE(prompts.messages[0].text, missingDatabaseProblem().text);
        QCOMPARE(prompts.messages[0].icon, Prompts::Icon::Critical);
    }

    void aDatabaseWithAnotherPasswordSaysWrongPassword()
    {
        TestInstall install;
        install.db().run("UPDATE DatabasePassword SET PasswordCheck = ?",
                         {BoardSchema::passwordCheck("OTHER1234")});
        ScriptedPrompts prompts;
        InstallFolder folder = install.folder();
        const AdminStartup::Decision decision = AdminStartup::decide(folder, prompts);
        QCOMPARE(decision.next, Next::End);
        QVERIFY(decision.exitCode != 0);
        QCOMPARE(prompts.messages.size(), 1);
        QCOMPARE(prompts.messages[0].title, QString("Wrong Password"));
        QCOMPARE(prompts.messages[0].text, QString("You entered an incorrect password. This "
                                                   "application will now close."));
        QCOMPARE(prompts.messages[0].icon, Prompts::Icon::Critical);
    }

    void anEmptyServerDatabaseGetsItsTablesOnlyWhenTheUserSaysYes_data()
    {
        QTest::addColumn<Prompts::Answer>("answer");
        QTest::addColumn<Next>("next");
        QTest::addColumn<bool>("tablesMade");
        QTest::newRow("yes: made, and on to the slide manager")
            << Prompts::Answer::Yes << Next::ShowSlideManager << true;
        QTest::newRow("no: nothing made, the program ends")
            << Prompts::Answer::No << Next::End << false;
    }

    void anEmptyServerDatabaseGetsItsTablesOnlyWhenTheUserSaysYes()
    {
        QFETCH(Prompts::Answer, answer);
        QFETCH(Next, next);
        QFETCH(bool, tablesMade);
        // Skipped when the server engine is not ready on this machine.
        BREVIX_SKIP_UNLESS_ENGINE_READY(QStringLiteral("postgresql"));
        TestInstall install;
        TestServerDatabase empty;
        // The server config points the install at the empty server database instead of its local
        // file.
        TestInstall::writeServerConfig(install.path(), empty.address());
        ScriptedPrompts prompts;
        // The one answer given to the Create Tables question.
        prompts.answers << answer;

        InstallFolder folder = install.folder();
        const AdminStartup::Decision decision = AdminStartup::decide(folder, prompts);

        QCOMPARE(decision.next, next);
        QVERIFY(!prompts.messages.isEmpty());
        QCOMPARE(prompts.messages[0].title, QString("Create Tables"));
        // The question names the database it would fill.
        QVERIFY(prompts.messages[0].text.contains(empty.address().name));
        QCOMPARE(prompts.messages[0].buttons, Prompts::Buttons::YesNo);
        // Asks the server directly whether the tables now exist: true after Yes, false after No.
        QCOMPARE(BoardDatabase::serverHasBoardTables(empty.address()), tablesMade);
        if (tablesMade) {
            QCOMPARE(prompts.messages.size(), 1);
        } else {
            QVERIFY(decision.exitCode != 0);
            QCOMPARE(prompts.messages.size(), 2);
            QCOMPARE(prompts.messages[1].text, missingDatabaseProblem().text);
        }
    }

    void aServerThatCannotBeReachedIsNamed()
    {
        TestInstall install;
        ServerAddress nowhere;
        nowhere.host = "127.0.0.1";
        // A port with no listener, so the connection is refused on loopback instead of waiting on
        // a remote host.
        nowhere.port = closedPort();
        nowhere.name = "brevix";
        nowhere.user = "brevix";
        nowhere.password = "not-used";
        TestInstall::writeServerConfig(install.path(), nowhere);
        ScriptedPrompts prompts;

        InstallFolder folder = install.folder();
        const AdminStartup::Decision decision = AdminStartup::decide(folder, prompts);

        QCOMPARE(decision.next, Next::End);
        QVERIFY(decision.exitCode != 0);
        QCOMPARE(prompts.messages.size(), 1);
        QCOMPARE(prompts.messages[0].title, QString("Database Server Not Reached"));
        QVERIFY2(prompts.messages[0].text.contains(QString("127.0.0.1:%1").arg(nowhere.port)),
                 qPrintable(prompts.messages[0].text));
        QCOMPARE(prompts.messages[0].icon, Prompts::Icon::Critical);
    }
};

QTEST_GUILESS_MAIN(TestAdminStartup)
#include "tst_adminstartup.moc"
