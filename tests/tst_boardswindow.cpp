/*
 * Tests the Boards window and the BoardsWindowRows helpers behind it. Each heartbeat comes from
 * board(), dated against a fixed now, so ages and uptimes are exact seconds. Health and uptime
 * words are checked as pure functions first. Then BoardsWindow is opened on each engine over three
 * recorded heartbeats and checked for its item text, colours, thumbnail, tooltip, summary, filter
 * and refresh. A fixed Clock keeps the relative times in the text predictable, and moving it
 * before a refresh shows the words being recomputed.
 */
#include "BoardHeartbeats.h"
#include "BoardsWindow.h"
#include "BoardsWindowRows.h"
#include "Clock.h"
#include "TestInstall.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

using Health = BoardsWindowRows::Health;
// Registers Health so it can serve as a QTest column type.
Q_DECLARE_METATYPE(BoardsWindowRows::Health)

// The Boards window: a picture of every board with its name, state and last sign of life,
// coloured by how it fares, on a single PC's file as on a server.
class TestBoardsWindow : public QObject
{
    Q_OBJECT

    const QDateTime now{QDate(2026, 3, 4), QTime(12, 0), Qt::UTC};

    // lastSeen is secondsAgo before now and startedAt 3 hours 2 minutes before that, which the
    // window test reads as Up 3 hours; the host is pc- plus the name, which the filter matches.
    BoardHeartbeat board(const QString& name, int secondsAgo, const QString& state,
                         const QString& warning = {}) const
    {
        BoardHeartbeat board;
        board.name = name;
        board.host = QStringLiteral("pc-") + name;
        board.programVersion = QStringLiteral("1.0");
        board.lastSeen = now.addSecs(-secondsAgo);
        board.state = state;
        board.startedAt = board.lastSeen.addSecs(-3 * 3600 - 120);
        board.lastWarning = warning;
        return board;
    }

private slots:
    void howABoardFares_data()
    {
        QTest::addColumn<int>("secondsAgo");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("warning");
        QTest::addColumn<Health>("health");
        // Up to 299 seconds a board is Fine, from 300 it is Missing whatever its state; a Default
        // picture state or a non-empty warning makes a fresh board Warning, and a lastSeen 600
        // seconds ahead of now still counts as Fine.
        QTest::newRow("showing slides") << 30 << "Showing slides"
                                        << "" << Health::Fine;
        QTest::newRow("nothing to show now") << 30 << "Nothing to show now"
                                             << "" << Health::Fine;
        QTest::newRow("an announcement") << 30 << "Announcement"
                                         << "" << Health::Fine;
        QTest::newRow("its default picture") << 30 << "Default picture: no slides for 2026-03-04"
                                             << "" << Health::Warning;
        QTest::newRow("a warning") << 30 << "Showing slides"
                                   << "brevix.db: locked" << Health::Warning;
        QTest::newRow("just under 5 minutes") << 299 << "Showing slides"
                                              << "" << Health::Fine;
        QTest::newRow("5 minutes") << 300 << "Showing slides"
                                   << "" << Health::Missing;
        QTest::newRow("silent, on its default picture") << 3600 << "Default picture: locked"
                                                        << "" << Health::Missing;
        QTest::newRow("a clock running fast") << -600 << "Showing slides"
                                              << "" << Health::Fine;
    }

    void howABoardFares()
    {
        QFETCH(int, secondsAgo);
        QFETCH(QString, state);
        QFETCH(QString, warning);
        QFETCH(Health, health);
        QCOMPARE(BoardsWindowRows::health(board("Front", secondsAgo, state, warning), now), health);
    }

    void theUptimeIsSaidInWords_data()
    {
        QTest::addColumn<int>("upSeconds");
        QTest::addColumn<QString>("words");
        // An invalid startedAt gives empty words; under 60 s reads less than a minute, and
        // otherwise the largest whole unit, rounded down, so 125 s is 2 minutes and 3 h 2 min is 3
        // hours.
        QTest::newRow("unknown") << -1 << "";
        QTest::newRow("just started") << 59 << "up less than a minute";
        QTest::newRow("minutes") << 125 << "up 2 minutes";
        QTest::newRow("hours") << 3 * 3600 + 120 << "up 3 hours";
        QTest::newRow("a day") << 86400 << "up 1 day";
    }

    void theUptimeIsSaidInWords()
    {
        QFETCH(int, upSeconds);
        QFETCH(QString, words);
        BoardHeartbeat front = board("Front", 0, "Showing slides");
        front.startedAt = upSeconds < 0 ? QDateTime() : front.lastSeen.addSecs(-upSeconds);
        QCOMPARE(BoardsWindowRows::rows({front}, now).first().uptime, words);
    }

    void theWindowShowsEveryBoardAndAsksThemAll_data()
    {
        QTest::addColumn<QString>("engine");
        for (const QString& engine : TestInstall::engines())
            QTest::newRow(qPrintable(engine)) << engine;
    }

    void theWindowShowsEveryBoardAndAsksThemAll()
    {
        QFETCH(QString, engine);
        // The server engine is skipped with its reason when no test server is reachable.
        if (engine == QLatin1String("postgresql") && !TestServerDatabase::isAvailable())
            QSKIP(TestServerDatabase::unavailableReason());
        TestInstall install(engine);
        // A small all-blue JPEG becomes Front's thumbnail so the icon's centre can be checked for
        // blue.
        QImage blue(64, 36, QImage::Format_RGB32);
        blue.fill(Qt::blue);
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        blue.save(&buffer, "JPEG");
        BoardHeartbeat front = board("Front", 20, "Showing slides");
        front.thumbnail = jpeg;
        BoardHeartbeats::record(install.db(), front);
        // Front 20 s, Drive 90 s and Back 900 s ago: fine, warning by its state, and missing.
        BoardHeartbeats::record(install.db(), board("Drive", 90, "Default picture: locked"));
        BoardHeartbeats::record(install.db(), board("Back", 900, "Showing slides"));
        Clock clock;
        clock.setFixed(now);
        BoardsWindow window(install.db(), clock);

        QCOMPARE(window.lstBoards->count(), 3);
        const auto item = [&](int row) { return window.lstBoards->item(row); };
        // Back, Drive, Front is both name order and worst to best health here; a missing board
        // shows Not seen for 5 minutes instead of its state, and 900 s reads 15 minutes ago.
        QCOMPARE(item(0)->text(), "Back\nNot seen for 5 minutes\n15 minutes ago");
        QCOMPARE(item(1)->text(), "Drive\nDefault picture: locked\n1 minute ago");
        QCOMPARE(item(2)->text(), "Front\nShowing slides\njust now");
        // Red, amber, green, each a different colour.
        const QColor missing = item(0)->foreground().color();
        const QColor warning = item(1)->foreground().color();
        const QColor fine = item(2)->foreground().color();
        QVERIFY(missing.red() > missing.green() && fine.green() > fine.red());
        QVERIFY(warning != missing && warning != fine);
        // The board's own picture, in its frame.
        const QImage shown = item(2)->icon().pixmap(window.lstBoards->iconSize()).toImage();
        const QColor middle = shown.pixelColor(shown.width() / 2, shown.height() / 2);
        QVERIFY2(middle.blue() > 200 && middle.red() < 60, qPrintable(middle.name()));
        QVERIFY(item(2)->toolTip().contains("Up 3 hours"));
        QCOMPARE(window.lblSummary->text(), "3 boards, 1 not seen for 5 minutes.");

        // The filter matches the shown text and the host: default hits only Drive's state,
        // pc-front only Front's host.
        window.txtFilter->setText(QStringLiteral("default"));
        QCOMPARE(item(0)->isHidden(), true);
        QCOMPARE(item(1)->isHidden(), false);
        QCOMPARE(item(2)->isHidden(), true);
        window.txtFilter->setText(QStringLiteral("pc-front"));
        QCOMPARE(item(2)->isHidden(), false);
        window.txtFilter->clear();

        // Refreshing 30 s later must stamp every recorded board's pictureAskedAt with that time
        // and redo the words: Drive's 120 s reads 2 minutes ago, while Front at 50 s is still just
        // now.
        clock.setFixed(now.addSecs(30));
        window.cmdRefresh->click();
        for (const BoardHeartbeat& asked : BoardHeartbeats::all(install.db()))
            QCOMPARE(asked.pictureAskedAt, now.addSecs(30));
        // Read again at once: the words follow the clock.
        QCOMPARE(item(2)->text(), "Front\nShowing slides\njust now");
        QCOMPARE(item(1)->text(), "Drive\nDefault picture: locked\n2 minutes ago");
    }

    void everyControlHasAnAccessibleName()
    {
        TestInstall install;
        Clock clock;
        BoardsWindow window(install.db(), clock);
        QVERIFY(window.lstBoards->count() == 0);
        for (const QWidget* control :
             {static_cast<QWidget*>(window.txtFilter), static_cast<QWidget*>(window.lstBoards),
              static_cast<QWidget*>(window.cmdRefresh)})
            QVERIFY2(!control->accessibleName().isEmpty(), qPrintable(control->objectName()));
        QCOMPARE(window.lblSummary->text(), "0 boards, 0 not seen for 5 minutes.");
    }
};

QTEST_MAIN(TestBoardsWindow)
#include "tst_boardswindow.moc"
