#include "AdminStartup.h"
#include "BoardSchema.h"
#include "ScriptedPrompts.h"
#include "TestInstall.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using Next = AdminStartup::Decision::Next;
Q_DECLARE_METATYPE(Next)

class TestAdminStartup : public QObject
{
    Q_OBJECT

private slots:
    void theLogInSwitchChoosesTheFirstWindow_data()
    {
        QTest::addColumn<bool>("settingsRow");
        QTest::addColumn<QVariant>("logInSwitch");
        QTest::addColumn<Next>("next");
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
        const AdminStartup::Decision decision = AdminStartup::decide(install.folder(), prompts);
        QCOMPARE(decision.next, next);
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
        install.closeDb();
        QVERIFY(QFile::remove(file));
        if (damage == "missing") {
            QVERIFY(QDir(install.folder().backgroundsFolder()).removeRecursively());
        } else {
            QFile foreign(file);
            QVERIFY(foreign.open(QIODevice::WriteOnly));
            foreign.write("Today's specials: soup and bread.\n");
        }
        ScriptedPrompts prompts;
        const AdminStartup::Decision decision = AdminStartup::decide(install.folder(), prompts);
        QCOMPARE(decision.next, Next::End);
        QVERIFY(decision.exitCode != 0);
        QCOMPARE(prompts.messages.size(), 1);
        QCOMPARE(prompts.messages[0].title, QString("Missing Database File BrevixDB.mdb"));
        QCOMPARE(prompts.messages[0].text, missingDatabaseProblem().text);
        QCOMPARE(prompts.messages[0].icon, Prompts::Icon::Critical);
    }

    void aDatabaseWithAnotherPasswordSaysWrongPassword()
    {
        TestInstall install;
        install.db().run("UPDATE DatabasePassword SET PasswordCheck = ?",
                         {BoardSchema::passwordCheck("OTHER1234")});
        ScriptedPrompts prompts;
        const AdminStartup::Decision decision = AdminStartup::decide(install.folder(), prompts);
        QCOMPARE(decision.next, Next::End);
        QVERIFY(decision.exitCode != 0);
        QCOMPARE(prompts.messages.size(), 1);
        QCOMPARE(prompts.messages[0].title, QString("Wrong Password"));
        QCOMPARE(prompts.messages[0].text, QString("You entered an incorrect password. This "
                                                   "application will now close."));
        QCOMPARE(prompts.messages[0].icon, Prompts::Icon::Critical);
    }
};

QTEST_GUILESS_MAIN(TestAdminStartup)
#include "tst_adminstartup.moc"
