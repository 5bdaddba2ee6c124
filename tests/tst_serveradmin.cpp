/*
 * Tests the admin parts that work only against a server database. It checks the last-seen wording
 * and the five-minute missing flag that BoardsWindowRows derives, the BoardsWindow list and
 * summary built from recorded heartbeats, and a background picture imported into the server's
 * picture store and choice list. Tests that need PostgreSQL are skipped when no test server
 * database is available. now is fixed in UTC so the ages are exact.
 */
#include "BackgroundImport.h"
#include "BoardHeartbeats.h"
#include "BoardsWindow.h"
#include "BoardsWindowRows.h"
#include "ChoiceLists.h"
#include "Clock.h"
#include "ScriptedPrompts.h"
#include "ServerPictures.h"
#include "TestInstall.h"

#include <QLabel>
#include <QListWidget>
#include <QtTest>

// What the admin program does on a server only: pictures every board gets, and the boards'
// signs of life.
class TestServerAdmin : public QObject
{
    Q_OBJECT

    const QDateTime now{QDate(2026, 3, 4), QTime(12, 0), Qt::UTC};

private slots:
    void lastSeenInPlainWords_data()
    {
        QTest::addColumn<int>("secondsAgo");
        QTest::addColumn<QString>("words");
        QTest::addColumn<bool>("missing");
        // A last-seen time ahead of now reads as "just now", not as a negative age.
        QTest::newRow("ahead of now") << -30 << "just now" << false;
        QTest::newRow("59 s") << 59 << "just now" << false;
        QTest::newRow("1 min") << 60 << "1 minute ago" << false;
        // Ages go down to whole minutes: 299 s reads as 4 minutes, and the missing flag starts at
        // 300 s.
        QTest::newRow("just under 5 min") << 299 << "4 minutes ago" << false;
        QTest::newRow("5 min") << 300 << "5 minutes ago" << true;
        // 2 h 59 s reads as 2 hours.
        QTest::newRow("2 h") << 2 * 3600 + 59 << "2 hours ago" << true;
        QTest::newRow("1 day") << 86400 << "1 day ago" << true;
    }

    void lastSeenInPlainWords()
    {
        QFETCH(int, secondsAgo);
        QFETCH(QString, words);
        QFETCH(bool, missing);
        BoardHeartbeat board;
        board.lastSeen = now.addSecs(-secondsAgo);
        const QList<BoardsWindowRows::Row> rows = BoardsWindowRows::rows({board}, now);
        QCOMPARE(rows.first().lastSeen, words);
        QCOMPARE(rows.first().missing, missing);
    }

    void theWindowMarksTheBoardsNotSeenForFiveMinutes()
    {
        if (!TestServerDatabase::isAvailable())
            QSKIP(TestServerDatabase::unavailableReason());
        TestInstall install(QStringLiteral("postgresql"));
        BoardHeartbeats::record(install.db(),
                                {"Front", "pc-1", "1.0", now.addSecs(-120), "Breakfast"});
        // Heartbeats are 120 s and 600 s old: "Front" is seen, and "back" is past five minutes.
        BoardHeartbeats::record(install.db(), {"back", "pc-2", "1.0", now.addSecs(-600), "Lunch"});
        Clock clock;
        clock.setFixed(now);
        BoardsWindow window(install.db(), clock);
        QCOMPARE(window.lstBoards->count(), 2);
        const auto text = [&](int row) { return window.lstBoards->item(row)->text(); };
        // Each item has three lines: name, status and age. Here the missing "back" is listed
        // first.
        QCOMPARE(text(0), "back\nNot seen for 5 minutes\n10 minutes ago");
        QCOMPARE(text(1).section('\n', 0, 0), "Front");
        QCOMPARE(text(1).section('\n', 2, 2), "2 minutes ago");
        // The tooltip names what the board is showing.
        QVERIFY(window.lstBoards->item(1)->toolTip().contains("Showing Breakfast"));
        QCOMPARE(window.lblSummary->text(), "2 boards, 1 not seen for 5 minutes.");
    }

    void anAddedPictureGoesToTheServerAndItsChoiceList()
    {
        if (!TestServerDatabase::isAvailable())
            QSKIP(TestServerDatabase::unavailableReason());
        TestInstall install(QStringLiteral("postgresql"));
        // The picture is written as a PNG, but the import returns it as "Blue.jpg".
        const QString picked = install.path() + QStringLiteral("/Blue.png");
        TestInstall::writePicture(picked, Qt::blue);
        ScriptedPrompts prompts;
        BackgroundImport import(install.folder().backgroundsFolder(), QSize(320, 180), prompts,
                                &install.db());
        QCOMPARE(import.importFiles({picked}), QStringList{"Blue.jpg"});
        // The server copy must decode as an image.
        QVERIFY(!QImage::fromData(ServerPictures::content(install.db(), "Blue.jpg")).isNull());
        // The server's list, not the folder's Red.jpg and Green.jpg.
        QCOMPARE(ChoiceLists::backgroundFiles(install.folder().backgroundsFolder(), &install.db()),
                 QStringList{"Blue.jpg"});

        // Importing the same picture again with the prompt answered No imports nothing and shows
        // one message.
        prompts.answers.enqueue(Prompts::Answer::No);
        QVERIFY(import.importFiles({picked}).isEmpty());
        QCOMPARE(prompts.messages.size(), 1);
    }
};

QTEST_MAIN(TestServerAdmin)
#include "tst_serveradmin.moc"
