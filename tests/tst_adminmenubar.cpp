/*
 * Checks the admin menu bar that AdminProgram::addMenuBar puts on a slide manager window, loaded
 * over a fresh test install that holds one slide. init builds a new install, session, window and
 * bar for each test, and cleanup tears them down in reverse order. Menu contents are compared as
 * "objectName: caption" lists. Commands are checked through the ScriptedPrompts record, which
 * promptsAsked flattens, so a message, an input request, a file request or a web page becomes a
 * line of text instead of a dialog. Entries are fired with QAction::trigger, never by clicks.
 */
#include "AdminMenuBar.h"
#include "AdminProgram.h"
#include "Clock.h"
#include "ScriptedPrompts.h"
#include "Settings.h"
#include "SlideManagerWindow.h"
#include "SlidePreview.h"
#include "TestInstall.h"
#include "Vendor.h"

#include <QAction>
#include <QMenu>
#include <QTemporaryDir>

#include <QtTest>
#include <memory>

// The admin menu bar on a loaded slide manager: what it holds, in order, and that its entries
// reach their commands. Prompts and program starts are recorded, never shown or run.
class TestAdminMenuBar : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestInstall> install;
    // A member that init replaces each time; the window and the bar hold it by reference, so
    // promptsAsked reads what they recorded.
    ScriptedPrompts prompts;
    Clock clock;
    std::unique_ptr<AdminSession> session;
    std::unique_ptr<SlideManagerWindow> window;
    // Not owned here: it belongs to the window and goes away with window.reset in cleanup.
    AdminMenuBar* menus = nullptr; // the window's
    // A single folder is made for the test object and removed when it is destroyed, so every test
    // function shares it.
    QTemporaryDir configHome;

    // "name: caption" of each entry in order; a submenu is named by its menu.
    static QStringList entriesOf(const QWidget* menu)
    {
        QStringList entries;
        for (const QAction* entry : menu->actions()) {
            // A submenu entry is reported under its menu's object name, so the Properties row gets
            // lines such as "mnuPasswordProtect: Password Protect".
            const QString name = entry->menu() ? entry->menu()->objectName() : entry->objectName();
            entries << name + QStringLiteral(": ") + entry->text();
        }
        return entries;
    }

    // What the prompts were asked, one line each, grouped by kind.
    QStringList promptsAsked() const
    {
        // Lines are grouped by kind: messages, then inputs, then file requests, then URLs. An
        // expected list must follow that grouping whatever order the command asked in.
        QStringList asked;
        for (const ScriptedPrompts::Message& m : prompts.messages)
            asked << "message: " + m.title;
        for (const ScriptedPrompts::Message& m : prompts.inputs)
            asked << "input: " + m.title;
        for (const QStringList& request : prompts.fileRequests)
            asked << "files: " + request.first();
        for (const QUrl& url : prompts.urls)
            asked << "url: " + url.toString();
        return asked;
    }

private slots:
    // Runs before every test function and before each of its data rows, so no test sees another's
    // install or window.
    void init()
    {
        // The log-in start mark reads the user's configuration folder: the test's own.
        qputenv("XDG_CONFIG_HOME", configHome.path().toUtf8());
        install = std::make_unique<TestInstall>();
        install->addSlide("A");
        // Clears the recorded prompts and any queued answers left by the previous test.
        prompts = ScriptedPrompts();
        session = std::make_unique<AdminSession>(install->folder());
        window = std::make_unique<SlideManagerWindow>(*session, prompts, clock);
        window->load();
        // The end callback ignores the code it is given, so triggering Exit cannot stop the test
        // run.
        menus = AdminProgram::addMenuBar(*window, *session, prompts, [](int) {});
    }

    void cleanup()
    {
        // Reverse of construction: the window uses the session and the session uses the install's
        // folder, so each goes before what it depends on.
        window.reset();
        session.reset();
        install.reset();
    }

    void eachMenuHoldsItsEntriesInOrder_data()
    {
        // An empty name selects the bar itself rather than a submenu.
        QTest::addColumn<QString>("menu"); // object name; empty for the bar itself
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("bar") << ""
                             << QStringList{"mnuFile: File", "mnuMenu: Menu",
                                            "mnuProperties: Properties",
                                            "mnuStartStopBoard: Start/Stop Board", "mnuHelp: Help"};
        QTest::newRow("File") << "mnuFile" << QStringList{"mnuExit: Exit"};
        QTest::newRow("Menu") << "mnuMenu" << QStringList{"mnuMenuItems: Menu Items\u2026"};
        QTest::newRow("Properties")
            << "mnuProperties"
            << QStringList{"mnuPasswordProtect: Password Protect",
                           "mnuBGImages: BackGround Images",
                           "mnuChooseScreen: Choose Screen To Run Board Application On",
                           "mnuBoardRotation: Turn Board Screen",
                           "mnuDisableScreenShutDown: Disable - Screen Saver/Sleep "
                           "Mode/Hibernation/Monitor Shut Off On This PC",
                           "mnuEnterZipCode: Enter Local Zip Code For Temperature Feature",
                           "mnuScreenOnTimes: Screen On Times\u2026"};
        QTest::newRow("Password Protect")
            << "mnuPasswordProtect"
            << QStringList{"mnuTurnOnOffPasswordProtect: Turn On/Off Password Protection Feature",
                           "mnuManageUserNames: Manage User Names"};
        QTest::newRow("BackGround Images")
            << "mnuBGImages"
            << QStringList{"mnuAddBackgroundPicture: Add Background Picture\u2026",
                           "mnuOpenBackGroundImageFolder: Open Backgrounds Folder",
                           "mnuReloadImageCombo: Reload BackGround Image Drop Down Box"};
        QTest::newRow("Choose Screen")
            << "mnuChooseScreen"
            << QStringList{"mnuDefaultScreen: Default Screen", "mnuLeftScreen: Left Screen",
                           "mnuRightScreen: Right Screen"};
        QTest::newRow("Turn Board Screen")
            << "mnuBoardRotation"
            << QStringList{"mnuRotation0: 0\u00b0 (Landscape, Not Turned)",
                           "mnuRotation90: 90\u00b0 (Portrait, Turned Clockwise)",
                           "mnuRotation180: 180\u00b0 (Upside Down)",
                           "mnuRotation270: 270\u00b0 (Portrait, Turned Anticlockwise)"};
        QTest::newRow("Start/Stop Board")
            << "mnuStartStopBoard"
            << QStringList{"mnuStartBoard: Start Board Application",
                           "mnuStopBoard: Stop Board Application",
                           "mnuStartBoardAtLogIn: Start Board at Log-In", "mnuBoards: Boards",
                           "mnuAnnouncements: Announcements\u2026"};
        QTest::newRow("Help") << "mnuHelp"
                              << QStringList{"mnuWebsite: Brevix Website",
                                             "mnuContactUS: Contact Us",
                                             "mnuTutorials: How To Tutorials",
                                             "mnuAboutThis: About Brevix"};
    }

    void eachMenuHoldsItsEntriesInOrder()
    {
        QFETCH(QString, menu);
        QFETCH(QStringList, entries);
        // Confirms that the returned bar is the one the window shows, so every check on menus is
        // also a check on the window.
        QCOMPARE(window->menuBar(), menus);
        const QWidget* holder =
            menu.isEmpty() ? static_cast<QWidget*>(menus) : menus->findChild<QMenu*>(menu);
        QVERIFY(holder);
        QCOMPARE(entriesOf(holder), entries);
    }

    void onlyTheChoicesCarryMarks()
    {
        QStringList checkable;
        // findChildren also recurses, so entries at every depth are checked, including those
        // inside submenus.
        for (const QAction* entry : menus->findChildren<QAction*>())
            if (entry->isCheckable())
                checkable << entry->objectName();
        // Sorting by name makes the comparison order lexical, which is why mnuRotation180 comes
        // before mnuRotation90.
        checkable.sort();
        QCOMPARE(checkable, QStringList({"mnuDefaultScreen", "mnuLeftScreen", "mnuRightScreen",
                                         "mnuRotation0", "mnuRotation180", "mnuRotation270",
                                         "mnuRotation90", "mnuStartBoardAtLogIn"}));
        // On a database file too every entry works, Boards included: the one board reports.
        for (const QAction* entry : menus->findChildren<QAction*>())
            QVERIFY2(entry->isEnabled(), qPrintable(entry->objectName()));
    }

    // The board reads the choice at its next pass; the preview shows it at once.
    void aTurnIsStoredMarkedAndPreviewed()
    {
        const auto entry = [this](int degrees) {
            return menus->findChild<QAction*>(QStringLiteral("mnuRotation%1").arg(degrees));
        };
        // A fresh install starts with the 0° entry marked.
        QVERIFY(entry(0)->isChecked());
        // A 640x360 board is landscape. A 90° turn must swap it to 360x640 in the preview surface.
        window->picPreview->setBoardSize(QSize(640, 360));
        entry(90)->trigger();
        // The choice is read back through Settings on the install's own database, stored as the
        // text "90".
        QCOMPARE(Settings(&install->db()).read("BoardRotation"), QStringLiteral("90"));
        // Exactly one turn stays marked: 90 is checked and 0, 180 and 270 are cleared.
        for (int degrees : {0, 90, 180, 270})
            QCOMPARE(entry(degrees)->isChecked(), degrees == 90);
        QCOMPARE(window->picPreview->surface().size(), QSize(360, 640));
    }

    void anEntryOpensOneWindowAndRaisesIt_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("opens");
        QTest::newRow("Menu Items") << "mnuMenuItems"
                                    << "frmMenuItems";
        QTest::newRow("Announcements") << "mnuAnnouncements"
                                       << "frmAnnouncements";
    }

    void anEntryOpensOneWindowAndRaisesIt()
    {
        QFETCH(QString, entry);
        QFETCH(QString, opens);
        QAction* action = menus->findChild<QAction*>(entry);
        QVERIFY(action);
        action->trigger();
        // Only direct children of the slide manager are counted, so the opened window must be
        // parented to it.
        const auto opened = window->findChildren<QWidget*>(opens, Qt::FindDirectChildrenOnly);
        QCOMPARE(opened.size(), 1);
        QVERIFY(opened[0]->isVisible());
        // The window is hidden, not closed, so the second trigger must show the same widget again
        // instead of making another.
        opened[0]->hide();
        action->trigger();
        // The lists hold pointers, so equality means the very same window object, and no second
        // one exists.
        QCOMPARE(window->findChildren<QWidget*>(opens, Qt::FindDirectChildrenOnly), opened);
        QVERIFY(opened[0]->isVisible());
        // Opening these windows must ask the user nothing.
        QCOMPARE(promptsAsked(), QStringList());
    }

    void anEntryReachesItsCommand_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QStringList>("asked");
        // The expected addresses are built from the same Vendor constant, so the host is not
        // written into the test.
        const QString vendor = QLatin1String(Vendor::webAddress);
        QTest::newRow("About") << "mnuAboutThis" << QStringList{"message: About"};
        QTest::newRow("Website") << "mnuWebsite" << QStringList{"url: " + vendor + "/brevix.htm"};
        QTest::newRow("Tutorials")
            << "mnuTutorials" << QStringList{"url: " + vendor + "/support.htm"};
        // Nothing is queued in inputAnswers, so the input comes back without text and the command
        // reports that.
        QTest::newRow("Zip code") << "mnuEnterZipCode"
                                  << QStringList{"message: No Text Entered",
                                                 "input: Enter Your Zip Code"};
        QTest::newRow("Add picture")
            << "mnuAddBackgroundPicture" << QStringList{"files: Add Background Pictures"};
        // The test install has no board program next to the admin program, so starting the board
        // only reports the missing file.
        QTest::newRow("Start board, none beside the program")
            << "mnuStartBoard" << QStringList{"message: File Not Found"};
    }

    void anEntryReachesItsCommand()
    {
        QFETCH(QString, entry);
        QFETCH(QStringList, asked);
        // Every row names an existing entry. A name that matched nothing would give a null action
        // here.
        menus->findChild<QAction*>(entry)->trigger();
        QCOMPARE(promptsAsked(), asked);
    }
};

// QTEST_MAIN makes a QApplication, which the widgets under test need.
QTEST_MAIN(TestAdminMenuBar)
#include "tst_adminmenubar.moc"
