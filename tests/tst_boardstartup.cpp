#include "BoardQueries.h"
#include "BoardStartup.h"
#include "BoardWindow.h"
#include "Clock.h"
#include "ScreenPlacement.h"
#include "ScriptedPrompts.h"
#include "SingleInstance.h"
#include "TestInstall.h"

#include <QFile>
#include <QtTest>

class TestBoardStartup : public QObject
{
    Q_OBJECT

    Clock clock;
    QTemporaryDir lockDir;

    std::unique_ptr<BoardWindow> startBoard(TestInstall& install, ScriptedPrompts& prompts,
                                            int& exitCode, SingleInstance& instance)
    {
        return BoardStartup::start(install.folder(), prompts, clock, instance, exitCode);
    }

private slots:
    void anIncompleteInstallEndsWithItsMessage()
    {
        TestInstall install;
        QVERIFY(QFile::remove(install.folder().defaultBoardFile()));
        ScriptedPrompts prompts;
        SingleInstance instance(lockDir.filePath("board.lock"));
        int exitCode = 0;
        QVERIFY(!startBoard(install, prompts, exitCode, instance));
        QCOMPARE(exitCode, 1);
        QCOMPARE(prompts.messages.size(), 1);
        QCOMPARE(prompts.messages[0].title, QString("Missing File DefaultBoard.jpg"));
        QCOMPARE(prompts.messages[0].icon, Prompts::Icon::Critical);
    }

    void aSecondBoardEndsSilently()
    {
        TestInstall install;
        SingleInstance running(lockDir.filePath("board.lock"));
        QVERIFY(running.tryLock());
        ScriptedPrompts prompts;
        SingleInstance second(lockDir.filePath("board.lock"));
        int exitCode = -1;
        QVERIFY(!startBoard(install, prompts, exitCode, second));
        QCOMPARE(exitCode, 0);
        QVERIFY(prompts.messages.isEmpty());
    }

    void unreadableSettingsEndTheBoardWithReadMe()
    {
        TestInstall install;
        install.db().run("ALTER TABLE Properties RENAME COLUMN StartScreenPosition TO Other");
        ScriptedPrompts prompts;
        SingleInstance instance(lockDir.filePath("board.lock"));
        int exitCode = 0;
        QVERIFY(!startBoard(install, prompts, exitCode, instance));
        QCOMPARE(exitCode, 1);
        QCOMPARE(prompts.messages.size(), 1);
        QCOMPARE(prompts.messages[0].title, QString("Read Me"));
        QCOMPARE(prompts.messages[0].text,
                 QString("The database file called BrevixDB.mdb is currently locked by another "
                         "application. Please terminate that application before starting this "
                         "one."));
    }

    void theZipCodeDefaultsWhenEmptyOrUnset_data()
    {
        QTest::addColumn<QString>("stored"); // "-": no settings row
        QTest::addColumn<QString>("used");
        QTest::newRow("stored") << "90210"
                                << "90210";
        QTest::newRow("empty") << ""
                               << "14588";
        QTest::newRow("no settings row") << "-"
                                         << "14588";
    }

    void theZipCodeDefaultsWhenEmptyOrUnset()
    {
        QFETCH(QString, stored);
        QFETCH(QString, used);
        TestInstall install;
        if (stored == "-")
            install.db().run("DELETE FROM Properties");
        else
            BoardQueries::writeProperty(install.db(), "ZipCode", stored);
        ScriptedPrompts prompts;
        BoardWindow window(install.folder(), prompts, clock);
        QVERIFY(window.load());
        QCOMPARE(window.boardZipCode(), used);
        QVERIFY(prompts.messages.isEmpty());
    }

    void screens_data()
    {
        QTest::addColumn<QString>("position");
        QTest::addColumn<int>("chosen");
        // Screen 0 is primary and in the middle; 1 lies left of it, 2 right.
        QTest::newRow("left") << "left" << 1;
        QTest::newRow("right") << "right" << 2;
        QTest::newRow("default") << "default" << 0;
        QTest::newRow("Left in capitals is not left") << "Left" << 0;
        QTest::newRow("empty") << "" << 0;
    }

    void screens()
    {
        QFETCH(QString, position);
        QFETCH(int, chosen);
        const QList<QRect> screens{QRect(0, 0, 1920, 1080), QRect(-1280, 0, 1280, 1024),
                                   QRect(1920, 0, 3840, 2160)};
        QCOMPARE(ScreenPlacement::chooseScreen(position, screens, 0), chosen);
    }

    void theStartTimerDrawsTheFirstSlideOverTheWindow()
    {
        TestInstall install;
        install.addSlide("A");
        ScriptedPrompts prompts;
        BoardWindow window(install.folder(), prompts, clock);
        QVERIFY(window.load());
        window.resize(400, 225);
        window.show();
        QTRY_VERIFY(window.picture1().isVisible());
        QCOMPARE(window.picture1().size(), window.size());
        QCOMPARE(window.picture1().printed().first().text, QString("Header A"));
        QVERIFY(!window.timer1().isActive());
        QCOMPARE(window.cycle().timer2().interval(), 5000);
        QCOMPARE(window.windowFlags() & Qt::FramelessWindowHint, Qt::FramelessWindowHint);
    }
};

QTEST_MAIN(TestBoardStartup)
#include "tst_boardstartup.moc"
