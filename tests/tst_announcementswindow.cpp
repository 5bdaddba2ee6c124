/*
 * Drives AnnouncementsWindow by simulated typing and clicks against a fresh install in each test,
 * with prompts scripted and the clock fixed at noon. Each test checks both the database and the
 * table the window shows. The table's first column holds the state ("On now", "To come", "Ended")
 * and its third column the text. init builds the install, the session and the window in that order
 * because each is built on the one before, and cleanup releases them in reverse.
 */
#include "AdminSession.h"
#include "Announcements.h"
#include "AnnouncementsWindow.h"
#include "Clock.h"
#include "ScriptedPrompts.h"
#include "TestInstall.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QtTest>

class TestAnnouncementsWindow : public QObject
{
    Q_OBJECT

    const QDateTime noon{QDate(2026, 3, 4), QTime(12, 0)};
    Clock clock;
    std::unique_ptr<TestInstall> install;
    std::unique_ptr<AdminSession> session;
    ScriptedPrompts prompts;
    std::unique_ptr<AnnouncementsWindow> window;

    // item() is dereferenced without a check, so the row and column must already exist in the
    // table.
    QString cell(int row, int column) const
    {
        return window->tblAnnouncements->item(row, column)->text();
    }

    void choose(int row) { window->tblAnnouncements->selectRow(row); }

private slots:
    void init()
    {
        clock.setFixed(noon);
        install = std::make_unique<TestInstall>();
        session = std::make_unique<AdminSession>(install->folder());
        // A fresh ScriptedPrompts drops any colours or answers left queued by the test before.
        prompts = ScriptedPrompts();
        window = std::make_unique<AnnouncementsWindow>(*session, prompts, clock);
        window->show();
    }

    void cleanup()
    {
        // The window was built on *session and the session on the install's folder, so the window
        // goes first and the install last.
        window.reset();
        session.reset();
        install.reset();
    }

    void aNewAnnouncementIsSavedWithItsColoursAndListedAsOnNow()
    {
        QCOMPARE(window->tblAnnouncements->rowCount(), 0);
        QTest::keyClicks(window->txtHeader, "Tonight");
        QTest::keyClicks(window->txtText, "Kitchen closes at 9");
        QTest::keyClicks(window->txtBoards, "Front");
        window->spnMinutes->setValue(30);
        // The colour is queued before the click so the colour prompt finds its answer waiting; it
        // becomes the font colour saved below.
        prompts.colors.enqueue(QColor(255, 255, 0));
        QTest::mouseClick(window->cmdFontColor, Qt::LeftButton);
        // The first picture choice carries empty data, the entry that means no picture.
        QCOMPARE(window->cboPicture->itemData(0).toString(), QString());
        window->cboPicture->setCurrentText("Red.jpg");
        QTest::mouseClick(window->cmdAnnounce, Qt::LeftButton);

        const QList<Announcement> all = Announcements::all(install->db());
        QCOMPARE(all.size(), 1);
        QCOMPARE(all[0].header, QString("Tonight"));
        QCOMPARE(all[0].boards, QString("Front"));
        QCOMPARE(all[0].endsAt, noon.addSecs(30 * 60));
        QCOMPARE(all[0].fontColor, QColor(255, 255, 0));
        QCOMPARE(all[0].picture, QString("Red.jpg"));
        QCOMPARE(window->tblAnnouncements->rowCount(), 1);
        // It starts at the fixed noon and ends at 12:30, so it is on now; the text box is emptied
        // after saving while the table gains the row.
        QCOMPARE(cell(0, 0), QString("On now"));
        QCOMPARE(cell(0, 2), QString("Kitchen closes at 9"));
        QVERIFY(window->txtText->toPlainText().isEmpty());
    }

    void withoutTextNothingIsSaved()
    {
        QTest::keyClicks(window->txtHeader, "Tonight");
        QTest::mouseClick(window->cmdAnnounce, Qt::LeftButton);
        QVERIFY(Announcements::all(install->db()).isEmpty());
        QCOMPARE(window->lblStatus->text(), QString("Type the text to show."));
        // The refused save leaves the typed header in place rather than clearing the form.
        QCOMPARE(window->txtHeader->text(), QString("Tonight"));
    }

    void theChosenOneIsEndedNowOrDeleted()
    {
        Announcement a;
        a.text = QStringLiteral("first");
        a.startsAt = noon.addSecs(-60);
        a.endsAt = noon.addSecs(3600);
        Announcements::add(install->db(), a);
        // The same Announcement is reused, so "second" keeps the 13:00 end but starts at 12:10,
        // after noon.
        a.text = QStringLiteral("second");
        a.startsAt = noon.addSecs(600);
        Announcements::add(install->db(), a);
        window->refresh();
        // The one still to come is listed above the one on now.
        QCOMPARE(cell(0, 0), QString("To come"));
        QCOMPARE(cell(1, 0), QString("On now"));

        window->tblAnnouncements->clearSelection();
        QTest::mouseClick(window->cmdEndNow, Qt::LeftButton);
        QCOMPARE(window->lblStatus->text(), QString("Choose an announcement in the list first."));

        choose(1);
        QTest::mouseClick(window->cmdEndNow, Qt::LeftButton);
        QCOMPARE(cell(1, 0), QString("Ended"));
        // With "first" ended and "second" not due until 12:10, nothing is shown on the board Front
        // at noon.
        QVERIFY(!Announcements::shownOn(install->db(), "Front", noon));

        choose(0);
        // Row 0 is "second", so deleting it leaves only "first".
        QTest::mouseClick(window->cmdDelete, Qt::LeftButton);
        QCOMPARE(window->tblAnnouncements->rowCount(), 1);
        QCOMPARE(cell(0, 2), QString("first"));
    }
};

QTEST_MAIN(TestAnnouncementsWindow)
#include "tst_announcementswindow.moc"
