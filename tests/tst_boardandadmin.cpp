/*
 * Runs a SlideCycle board and a SlideManagerWindow on the same install folder at once and follows
 * which header the board prints on its surface, pass by pass. Waiting for isPreparing to turn
 * false after each load or tick lets the board finish before its printed text is read. The second
 * test first drops the window columns to stand for an older file. It then checks that whichever
 * program opens the file adds them back and that slides without values still show.
 */
#include "AdminSession.h"
#include "BoardSchema.h"
#include "Clock.h"
#include "ScriptedPrompts.h"
#include "SlideCycle.h"
#include "SlideManagerWindow.h"
#include "SlideSurface.h"
#include "TestInstall.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

// The two programs on one database file at once: the board reads while the admin program
// writes, and a saved slide reaches the board at the end of its pass.
class TestBoardAndAdmin : public QObject
{
    Q_OBJECT

private slots:
    void aSlideSavedWhileTheBoardReadsAppearsAfterItsPass()
    {
        TestInstall install;
        install.addSlide("A");
        install.addSlide("B");
        // The test's own connection is closed so the board and the admin program each open the
        // file themselves.
        install.closeDb();
        Clock clock;

        SlideSurface surface;
        surface.resize(QSize(320, 180));
        SlideCycle board(install.folder(), surface, clock);
        board.openConnection();
        board.openDaySlides();
        board.fncLoadBoard();
        QTRY_VERIFY(!board.isPreparing());
        // Slides come in name order, so A is shown first.
        QCOMPARE(surface.printed().first().text, QString("Header A"));

        ScriptedPrompts prompts;
        AdminSession session(install.folder());
        SlideManagerWindow admin(session, prompts, clock);
        admin.load();
        SlideEditorControls& c = admin.controls();
        // A new slide named "AA", which sorts between A and B.
        c.Command1->click();
        c.Text1->setText("AA");
        c.Text2->setText("5");
        c.Text3->setText("Header AA");
        c.Text4->setText("16777215");
        c.Text5->setText("Sub");
        c.Combo35->setEditText("Red.jpg");
        for (int n : {1, 3})
            c.combo(n)->setEditText("14");
        for (int n : {2, 4})
            c.combo(n)->setEditText("DejaVu Sans");
        c.Command3->click();
        // The "Added" message confirms AA reached the database before the board ticks again.
        QCOMPARE(prompts.messages.last().title, QString("Added"));

        // The running pass goes on with the list it read; the next one holds the new slide.
        board.timer2Tick();
        QTRY_VERIFY(!board.isPreparing());
        // This pass read A and B before AA existed, so B follows A; the next tick starts a new
        // pass that reads the list again, giving A and then AA.
        QCOMPARE(surface.printed().first().text, QString("Header B"));
        board.timer2Tick();
        QTRY_VERIFY(!board.isPreparing());
        QCOMPARE(surface.printed().first().text, QString("Header A"));
        board.timer2Tick();
        QTRY_VERIFY(!board.isPreparing());
        QCOMPARE(surface.printed().first().text, QString("Header AA"));
    }

    void anOlderFileGainsTheWindowColumnsAndEverySlideStillShows_data()
    {
        QTest::addColumn<bool>("boardFirst");
        QTest::newRow("the board opens it first") << true;
        QTest::newRow("the slide manager opens it first") << false;
    }

    void anOlderFileGainsTheWindowColumnsAndEverySlideStillShows()
    {
        QFETCH(bool, boardFirst);
        TestInstall install;
        install.addSlide("A");
        install.addSlide("B");
        // Dropping every window column leaves the table as an older file has it.
        for (const QString& column : BoardSchema::windowColumns())
            install.db().run("ALTER TABLE BoardSlides DROP COLUMN " + column);
        install.closeDb();
        Clock clock;
        // The fixed time of 03:00 means slides with no window set must still show in the small
        // hours.
        clock.setFixed(QDateTime(QDate(2026, 3, 7), QTime(3, 0)));
        SlideSurface surface;
        surface.resize(QSize(320, 180));
        SlideCycle board(install.folder(), surface, clock);
        ScriptedPrompts prompts;
        std::unique_ptr<AdminSession> session;
        std::unique_ptr<SlideManagerWindow> admin;
        const auto startAdmin = [&] {
            session = std::make_unique<AdminSession>(install.folder());
            admin = std::make_unique<SlideManagerWindow>(*session, prompts, clock);
            admin->load();
        };

        if (boardFirst)
            board.openConnection();
        else
            startAdmin();
        // Only the program that opened first has touched the file so far, so its connection alone
        // must already show the added columns.
        BoardDatabase* first = boardFirst ? board.database() : &session->database();
        QSqlQuery added = first->run("SELECT SlideStartTime, SlideEndTime, SlideWeekdays "
                                     "FROM BoardSlides");
        QVERIFY(added.next());
        // The existing row gets null start times and null weekdays rather than a filled-in value.
        QVERIFY(added.value(0).isNull() && added.value(2).isNull());

        if (!boardFirst)
            board.openConnection();
        board.openDaySlides();
        board.fncLoadBoard();
        QTRY_VERIFY(!board.isPreparing());
        QCOMPARE(surface.printed().first().text, QString("Header A"));
        board.timer2Tick();
        QTRY_VERIFY(!board.isPreparing());
        // Both old slides still show in turn despite their null windows.
        QCOMPARE(surface.printed().first().text, QString("Header B"));

        if (boardFirst)
            startAdmin();
        SlideEditorControls& c = admin->controls();
        QCOMPARE(c.Text1->text(), QString("A"));
        // A null window reads as every day, with all seven weekday flags set.
        QCOMPARE(c.lblShowTimes->text(), QString("Shows: Every day"));
        QCOMPARE(c.weekdaysText(), QString("1111111"));
    }
};

QTEST_MAIN(TestBoardAndAdmin)
#include "tst_boardandadmin.moc"
