/*
 * Tests the admin window's settings commands: zip code entry, the password-protection switch, help
 * links and the backgrounds folder. Each test opens a fresh install, builds an AdminSession and a
 * SlideManagerWindow with its menu bar, then triggers menu actions. ScriptedPrompts stands in for
 * every dialog: it answers input prompts from a queue, and it records the prompts, messages and
 * opened URLs, which the tests then check. Stored settings are read back from the install's
 * database through BoardQueries.
 */
#include "AdminMenuBar.h"
#include "AdminProgram.h"
#include "AdminStartup.h"
#include "BoardQueries.h"
#include "Clock.h"
#include "ScriptedPrompts.h"
#include "SlideManagerWindow.h"
#include "TestInstall.h"
#include "ZipCodeEntry.h"

#include <QAction>
#include <QtTest>

class TestSettingsCommands : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestInstall> install;
    // Reset in init, so answers and records never carry over from one test to the next.
    ScriptedPrompts prompts;
    Clock clock;
    std::unique_ptr<AdminSession> session;
    std::unique_ptr<SlideManagerWindow> window;
    AdminMenuBar* menus = nullptr; // the window's

    // The caption given is the one start-up would show for the stored login state; tests pass the
    // one that matches the Properties row they set up.
    void open(const char* passwordCaption)
    {
        session = std::make_unique<AdminSession>(install->folder());
        window = std::make_unique<SlideManagerWindow>(*session, prompts, clock);
        window->load();
        // The callback's int argument is ignored.
        menus = AdminProgram::addMenuBar(*window, *session, prompts, [](int) {});
        menus->mnuTurnOnOffPasswordProtect->setText(QLatin1String(passwordCaption));
    }

    QString stored(const QString& column)
    {
        return BoardQueries::readProperty(install->db(), column);
    }

private slots:
    void init()
    {
        install = std::make_unique<TestInstall>();
        // A fresh, empty prompt script for each test.
        prompts = ScriptedPrompts();
    }

    void cleanup()
    {
        // The window is built on *session and the session on the install's folder, so they are
        // released in this order.
        window.reset();
        session.reset();
        install.reset();
    }

    void zipCodeAnswers_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("zip");   // stored, when accepted
        QTest::addColumn<QString>("title"); // of the refusal, when not
        // Six digits are cut to the first five rather than refused; an empty title means the
        // answer was accepted.
        QTest::newRow("six digits keep the first five") << "123456"
                                                        << "12345"
                                                        << "";
        QTest::newRow("blanks around five digits") << "  90210 "
                                                   << "90210"
                                                   << "";
        QTest::newRow("nothing entered") << "   "
                                         << ""
                                         << "No Text Entered";
        QTest::newRow("four digits") << "1234"
                                     << ""
                                     << "Error - Less Than Five Digits";
        QTest::newRow("a letter among five") << "12a45"
                                             << ""
                                             << "Error - Not A Number";
        // Five characters, but a sign is refused just like a letter: only digits count.
        QTest::newRow("a sign is no zip code") << "+1234"
                                               << ""
                                               << "Error - Not A Number";
        QTest::newRow("a decimal point is no zip code") << "12.45"
                                                        << ""
                                                        << "Error - Not A Number";
    }

    void zipCodeAnswers()
    {
        QFETCH(QString, answer);
        QFETCH(QString, zip);
        QFETCH(QString, title);
        // The check alone, with no window or database involved.
        const ZipCodeEntry::Result result = ZipCodeEntry::check(answer);
        QCOMPARE(result.zip, zip);
        QCOMPARE(result.title, title);
    }

    void anAcceptedZipCodeIsStoredAndShownNextTime()
    {
        open(AdminStartup::turnOnPasswordProtectCaption);
        // Blanks are trimmed, leaving 543210; six digits keep the first five, so 54321 is stored.
        prompts.inputAnswers.enqueue(QString(" 543210 "));
        menus->mnuEnterZipCode->trigger();
        QCOMPARE(prompts.inputs.size(), 1);
        QCOMPARE(prompts.inputs[0].title, QString("Enter Your Zip Code"));
        // The prompt text shows the zip stored before this answer.
        QVERIFY(prompts.inputs[0].text.contains("Current Zip code = 14588\r\n\r\n"));
        QVERIFY(prompts.messages.isEmpty());
        QCOMPARE(stored("ZipCode"), QString("54321"));

        // A refusal changes nothing; the prompt shows the zip entered last.
        prompts.inputAnswers.enqueue(QString("999"));
        menus->mnuEnterZipCode->trigger();
        QVERIFY(prompts.inputs[1].text.contains("Current Zip code = 54321\r\n\r\n"));
        QCOMPARE(prompts.messages.last().text,
                 QString("You didn't enter a 5 digit zip code. No changes were made."));
        QCOMPARE(stored("ZipCode"), QString("54321"));
    }

    void cancellingTheZipCodePromptChangesNothing()
    {
        open(AdminStartup::turnOnPasswordProtectCaption);
        // No answer is queued, so the prompt acts as cancelled.
        menus->mnuEnterZipCode->trigger();
        QCOMPARE(prompts.messages.last().text,
                 QString("You didn't enter a zip code. No changes were made."));
        QCOMPARE(stored("ZipCode"), QString("14588"));
    }

    void aZipCodeThatCannotBeWrittenIsToldSo()
    {
        open(AdminStartup::turnOnPasswordProtectCaption);
        // The trigger aborts every UPDATE of Properties, so writing the zip fails.
        install->db().run("CREATE TRIGGER refuse BEFORE UPDATE ON Properties "
                          "BEGIN SELECT RAISE(ABORT, 'locked'); END");
        prompts.inputAnswers.enqueue(QString("54321"));
        menus->mnuEnterZipCode->trigger();
        QCOMPARE(prompts.messages.size(), 1);
        QVERIFY(prompts.messages[0].text.startsWith("The zip code was not saved"));
        // The prompt shows the zip that is stored, not the one refused.
        menus->mnuEnterZipCode->trigger();
        QVERIFY(prompts.inputs[1].text.contains("Current Zip code = 14588\r\n\r\n"));
    }

    void switchingLogInOnNeedsAnAccount()
    {
        open(AdminStartup::turnOnPasswordProtectCaption);
        // With no row in Users, switching on is refused and the stored value stays "no".
        menus->mnuTurnOnOffPasswordProtect->trigger();
        QCOMPARE(prompts.messages.last().title, QString("No User Accounts"));
        QVERIFY(prompts.messages.last().text.contains("Manage User Names"));
        QCOMPARE(stored("UseLogInOption"), QString("no"));

        install->db().run("INSERT INTO Users (UserName, UserPassword) VALUES ('Ann', 'x')");
        // Both triggers leave it on, because the caption still reads as turning it on; each shows
        // one message, making three messages in all.
        menus->mnuTurnOnOffPasswordProtect->trigger();
        menus->mnuTurnOnOffPasswordProtect->trigger();
        QCOMPARE(prompts.messages.last().title, QString("Password Protection ON"));
        QCOMPARE(prompts.messages.size(), 3);
        QCOMPARE(stored("UseLogInOption"), QString("yes"));
        // The caption tells the state at start-up until the next start.
        QCOMPARE(menus->mnuTurnOnOffPasswordProtect->text(),
                 QString(AdminStartup::turnOnPasswordProtectCaption));
    }

    void switchingLogInOff()
    {
        // Stored before open, so the window starts with login switched on.
        BoardQueries::writeProperty(install->db(), "UseLogInOption", "yes");
        open(AdminStartup::turnOffPasswordProtectCaption);
        menus->mnuTurnOnOffPasswordProtect->trigger();
        QCOMPARE(prompts.messages.last().text,
                 QString("Password Protection has been disabled for the next time this "
                         "application is started."));
        QCOMPARE(stored("UseLogInOption"), QString("no"));
    }

    void helpAndFolderCommands()
    {
        open(AdminStartup::turnOnPasswordProtectCaption);
        menus->mnuWebsite->trigger();
        menus->mnuContactUS->trigger();
        menus->mnuTutorials->trigger();
        // Only the path of each URL is checked, in the order of the triggers.
        QCOMPARE(prompts.urls.size(), 3);
        QCOMPARE(prompts.urls[0].path(), QString("/brevix.htm"));
        QCOMPARE(prompts.urls[1].path(), QString("/contact.php"));
        QCOMPARE(prompts.urls[2].path(), QString("/support.htm"));

        menus->mnuAboutThis->trigger();
        QCOMPARE(prompts.messages.last().text, QString("Brevix version 3.9.0"));
        QCOMPARE(prompts.messages.last().title, QString("About"));

        // The folder is opened as a local file URL through the same prompts.
        menus->mnuOpenBackGroundImageFolder->trigger();
        QCOMPARE(prompts.urls.size(), 4);
        QCOMPARE(prompts.urls[3], QUrl::fromLocalFile(install->folder().backgroundsFolder()));
    }
};

QTEST_MAIN(TestSettingsCommands)
#include "tst_settingscommands.moc"
