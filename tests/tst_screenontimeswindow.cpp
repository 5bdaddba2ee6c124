/*
 * Drives the ScreenOnTimes editing dialog the way a user would. Each test gets a fresh install and
 * admin session in init, types into the hours field key by key, and reads the live summary, the
 * stored setting or the prompts given. cleanup destroys the window first and then the session,
 * because the window is built from *session.
 */
#include "AdminSession.h"
#include "ScreenOnTimesWindow.h"
#include "ScriptedPrompts.h"
#include "Settings.h"
#include "TestInstall.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

class TestScreenOnTimesWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestInstall> install;
    std::unique_ptr<AdminSession> session;
    ScriptedPrompts prompts;
    std::unique_ptr<ScreenOnTimesWindow> window;

    // Reads the setting fresh from the install's database at each call, so it shows what a save
    // really wrote.
    QString stored() { return Settings(&install->db()).read(QStringLiteral("ScreenOnTimes")); }

    // Replaces any earlier window, so a second open shows what is stored now.
    void open()
    {
        window = std::make_unique<ScreenOnTimesWindow>(*session, prompts);
        window->show();
    }

    // Clears first, then types each character, so the summary updates as it would while a user
    // types.
    void type(const QString& text)
    {
        window->hoursText()->clear();
        QTest::keyClicks(window->hoursText(), text);
    }

private slots:
    void init()
    {
        install = std::make_unique<TestInstall>();
        session = std::make_unique<AdminSession>(install->folder());
        // Fresh prompts, so messages and queued answers from an earlier test do not carry over.
        prompts = ScriptedPrompts();
    }

    void cleanup()
    {
        window.reset();
        session.reset();
        install.reset();
    }

    void theSummaryFollowsWhatIsTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("summary");
        QTest::newRow("nothing") << ""
                                 << "Always on";
        QTest::newRow("shop hours")
            << "Mon-Fri 06:00-22:00; Sat,Sun 08:00-20:00"
            << "Weekdays 06:00–22:00, Sat and Sun 08:00–20:00; the screen is off at other times";
        // "06:0" is not HH:MM, so the days have no hours. The summary prefixes the parser's
        // problem with "This cannot be read." and ends with a full stop.
        QTest::newRow("half typed") << "Mon-Fri 06:0"
                                    << "This cannot be read. In \"Mon-Fri 06:0\": no opening hours "
                                       "(HH:MM-HH:MM) after the days.";
    }
    void theSummaryFollowsWhatIsTyped()
    {
        QFETCH(QString, typed);
        QFETCH(QString, summary);
        open();
        type(typed);
        QCOMPARE(window->summary()->text(), summary);
    }

    void readableHoursAreSavedAndShownNextTime()
    {
        open();
        // The blanks around the text are typed on purpose: the stored value must come back
        // trimmed.
        type(QStringLiteral(" Mon-Fri 06:00-22:00 "));
        QTest::mouseClick(window->saveButton(), Qt::LeftButton);
        QCOMPARE(window->result(), int(QDialog::Accepted));
        QCOMPARE(stored(), QStringLiteral("Mon-Fri 06:00-22:00"));
        open();
        QCOMPARE(window->hoursText()->text(), QStringLiteral("Mon-Fri 06:00-22:00"));
        QCOMPARE(window->summary()->text(),
                 QStringLiteral("Weekdays 06:00–22:00; the screen is off at other times"));
    }

    void unreadableHoursAreRefusedWithTheReasonAndNothingSaved()
    {
        // An earlier value is stored first, to prove that a refused save leaves it untouched.
        Settings(&install->db()).write(QStringLiteral("ScreenOnTimes"), "Sat 08:00-20:00");
        open();
        type(QStringLiteral("Mon-Fry 06:00-22:00"));
        QTest::mouseClick(window->saveButton(), Qt::LeftButton);
        QCOMPARE(prompts.messages.size(), 1);
        QCOMPARE(prompts.messages[0].title, QStringLiteral("Not Saved"));
        QVERIFY2(prompts.messages[0].text.contains("\"Fry\" is not a day"),
                 qPrintable(prompts.messages[0].text));
        // The dialog stays open after a refusal, so the user can correct the text.
        QVERIFY(window->isVisible());
        QCOMPARE(stored(), QStringLiteral("Sat 08:00-20:00"));
    }

    void everyControlHasAnAccessibleName()
    {
        open();
        // Only controls that can take focus need a name. A failure reports the class name of the
        // unnamed control.
        for (QWidget* control : window->findChildren<QWidget*>()) {
            if (control->focusPolicy() != Qt::NoFocus)
                QVERIFY2(!control->accessibleName().isEmpty(),
                         qPrintable(control->metaObject()->className()));
        }
    }
};

QTEST_MAIN(TestScreenOnTimesWindow)
#include "tst_screenontimeswindow.moc"
