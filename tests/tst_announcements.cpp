/*
 * Checks announcements from storage to screen. Announcements stores each one with a start, an end
 * and an optional list of board names, and picks the one a named board should show at a given
 * moment. AnnouncementShow checks for that choice on one board, raises and lowers it with started
 * and ended signals, and writes board log lines. BoardWindow pauses its slide cycle while an
 * announcement covers it. init fixes the Clock at noon, so the minute offsets given to made decide
 * what is live. One test runs on the wall clock to time the poll, and the offline test needs a
 * server database.
 */
#include "AnnouncementShow.h"
#include "Announcements.h"
#include "BoardSchema.h"
#include "BoardWindow.h"
#include "BrevixConfig.h"
#include "Clock.h"
#include "LogCapture.h"
#include "OfflineCopy.h"
#include "ScriptedPrompts.h"
#include "TestInstall.h"

#include <QSignalSpy>
#include <QtTest>

namespace
{
// The fixed moment that every minute offset is counted from.
const QDateTime noon(QDate(2026, 3, 4), QTime(12, 0));

Announcement made(const QString& text, int startMinutes, int endMinutes,
                  const QString& boards = QString())
{
    Announcement a;
    a.header = QStringLiteral("Notice");
    a.text = text;
    a.boards = boards;
    // Minutes become seconds: offsets -1 and 10 start one minute before noon and end ten minutes
    // after.
    a.startsAt = noon.addSecs(startMinutes * 60);
    a.endsAt = noon.addSecs(endMinutes * 60);
    a.backColor = QColor(0, 0, 200);
    return a;
}

bool nearly(const QColor& shown, const QColor& wanted)
{
    // A shown pixel counts as the wanted colour when each channel is within 24 of it.
    return qAbs(shown.red() - wanted.red()) < 24 && qAbs(shown.green() - wanted.green()) < 24 &&
           qAbs(shown.blue() - wanted.blue()) < 24;
}
} // namespace

class TestAnnouncements : public QObject
{
    Q_OBJECT

    Clock clock;

    QStringList boardLines(const LogCapture& log) const
    {
        // Keeps only the board log lines that mention an announcement, so other board output does
        // not change the counts.
        return log.linesOf("brevix.board").filter(QStringLiteral("Announcement"));
    }

private slots:
    void init() { clock.setFixed(noon); }

    void aBoardShowsOnlyWhatIsAimedAtItWhileItIsOn_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("boards");
        QTest::addColumn<QString>("board");
        QTest::addColumn<int>("startMinutes");
        QTest::addColumn<int>("endMinutes");
        QTest::addColumn<bool>("shown");
        // Every case is repeated for each engine TestInstall offers; engines that are not ready
        // are skipped in the test.
        for (const QString& engine : TestInstall::engines()) {
            const auto row = [&engine](const char* name) -> QTestData& {
                return QTest::addRow("%s: %s", qPrintable(engine), name) << engine;
            };
            row("every board") << ""
                               << "Front" << -1 << 10 << true;
            // Board names are matched in a comma-separated list, ignoring letter case and
            // surrounding spaces.
            row("named among others, in other letters") << "back, FRONT"
                                                        << " front " << -1 << 10 << true;
            row("named for another board") << "Back"
                                           << "Front" << -1 << 10 << false;
            // A name must match whole: "Front" does not match "Front2".
            row("a name that only starts alike") << "Front2"
                                                 << "Front" << -1 << 10 << false;
            // The start is inclusive and the end exclusive: an announcement starting at noon
            // shows, one ending at noon does not.
            row("starts this minute") << ""
                                      << "Front" << 0 << 10 << true;
            row("still to come") << ""
                                 << "Front" << 1 << 10 << false;
            row("ended") << ""
                         << "Front" << -10 << -1 << false;
            row("ends this very second") << ""
                                         << "Front" << -10 << 0 << false;
        }
    }

    void aBoardShowsOnlyWhatIsAimedAtItWhileItIsOn()
    {
        QFETCH(QString, engine);
        QFETCH(QString, boards);
        QFETCH(QString, board);
        QFETCH(int, startMinutes);
        QFETCH(int, endMinutes);
        QFETCH(bool, shown);
        BREVIX_SKIP_UNLESS_ENGINE_READY(engine);
        TestInstall install(engine);
        Announcements::add(install.db(),
                           made("Kitchen closes at 9", startMinutes, endMinutes, boards));
        const std::optional<Announcement> found = Announcements::shownOn(install.db(), board, noon);
        QCOMPARE(found.has_value(), shown);
        if (found) {
            QCOMPARE(found->text, QString("Kitchen closes at 9"));
            QCOMPARE(found->backColor, QColor(0, 0, 200));
            QCOMPARE(found->endsAt, noon.addSecs(endMinutes * 60));
        }
    }

    void theNewestStartedOneStandsAndEndingOrClearingUncoversTheRest()
    {
        TestInstall install;
        Announcements::add(install.db(), made("older", -30, 30));
        // add returns the row's id, which endAt uses below.
        const qint64 newer = Announcements::add(install.db(), made("newer", -5, 30));
        Announcements::add(install.db(), made("long gone", -90, -60));
        Announcements::add(install.db(), made("later", 5, 30));
        // Of the two live ones, the later start at -5 stands over -30. "later" has not started and
        // "long gone" has ended.
        QCOMPARE(Announcements::shownOn(install.db(), "Front", noon)->text, QString("newer"));

        // Ending the newer one at noon uncovers the older one.
        Announcements::endAt(install.db(), newer, noon);
        QCOMPARE(Announcements::shownOn(install.db(), "Front", noon)->text, QString("older"));
        // Ending again leaves its end where it was.
        Announcements::endAt(install.db(), newer, noon.addSecs(600));
        QCOMPARE(Announcements::all(install.db()).at(1).endsAt, noon);

        // Two rows have ended by noon: "long gone", and "newer", whose end is now noon itself.
        QCOMPARE(Announcements::clearEnded(install.db(), noon), 2);
        QStringList left;
        for (const Announcement& a : Announcements::all(install.db()))
            left << a.text;
        QCOMPARE(left, (QStringList{"later", "older"}));
        // clearAll returns how many rows it removed: the two that were left.
        QCOMPARE(Announcements::clearAll(install.db()), 2);
        QVERIFY(!Announcements::shownOn(install.db(), "Front", noon));
    }

    void theBoardShowsItAtACheckAndTakesItDownWhenCleared()
    {
        TestInstall install;
        AnnouncementShow show(install.folder(), "Front", clock);
        QSignalSpy started(&show, &AnnouncementShow::started);
        QSignalSpy ended(&show, &AnnouncementShow::ended);
        LogCapture log;
        // With no announcement stored, a check shows nothing.
        show.check();
        QVERIFY(!show.isShown());

        Announcements::add(install.db(), made("Kitchen closes at 9", -1, 60));
        show.check();
        QVERIFY(show.isShown());
        // A repeated check while the same one is live starts nothing new: one signal and one log
        // line.
        show.check();
        QCOMPARE(started.size(), 1);
        QCOMPARE(boardLines(log).size(), 1);
        QVERIFY(boardLines(log).first().contains("shown until"));

        Announcements::clearAll(install.db());
        show.check();
        QVERIFY(!show.isShown());
        QCOMPARE(ended.size(), 1);
        QVERIFY(boardLines(log).last().contains("cleared"));
    }

    void thePollFindsANewAnnouncementWithinTwoSeconds()
    {
        TestInstall install;
        // The wall clock is used because the poll timer runs in real time; the test passes only if
        // a poll comes within two seconds.
        AnnouncementShow show(install.folder(), "Front", Clock::wall());
        show.start();
        Announcement a = made("soon", 0, 0);
        a.startsAt = QDateTime::currentDateTime().addSecs(-1);
        a.endsAt = a.startsAt.addSecs(600);
        Announcements::add(install.db(), a);
        QTRY_VERIFY_WITH_TIMEOUT(show.isShown(), 2000);
    }

    void anEndIsMetByItsTimerWithoutAPoll()
    {
        TestInstall install;
        Announcement a = made("brief", -1, 0);
        // Ends one second after noon, so the fixed clock can be moved past it.
        a.endsAt = noon.addSecs(1);
        Announcements::add(install.db(), a);
        AnnouncementShow show(install.folder(), "Front", clock);
        QSignalSpy ended(&show, &AnnouncementShow::ended);
        LogCapture log;
        show.check();
        QVERIFY(show.isShown());
        // While one is shown no poll runs, so the end must come from a timer set for the end time.
        QVERIFY(!show.pollTimer().isActive());

        // The timer reads the moved clock, which is now two seconds past noon and one past the
        // end.
        clock.setFixed(noon.addSecs(2));
        QTRY_VERIFY_WITH_TIMEOUT(!show.isShown(), 2500);
        QCOMPARE(ended.size(), 1);
        QVERIFY(boardLines(log).last().contains("ended"));
    }

    void aCopyThatStillHoldsAnEndedAnnouncementNeverShowsIt()
    {
        TestInstall install;
        // Started 24 hours before noon and ended 23 hours before.
        Announcements::add(install.db(), made("yesterday's", -24 * 60, -23 * 60));
        AnnouncementShow show(install.folder(), "Front", clock);
        show.check();
        QVERIFY(!show.isShown());
    }

    void anOfflineBoardCopiesItsOwnAndNeverShowsOneThatHasEnded()
    {
        if (!TestServerDatabase::isAvailable())
            QSKIP(TestServerDatabase::unavailableReason());
        TestInstall install(QStringLiteral("postgresql"));
        // Reads the install's config, so the board folder's local database file is where the copy
        // is written.
        const InstallFolder board(install.path(), BrevixConfig::readFrom(install.path()));
        Announcements::add(install.db(), made("for the front", -5, 10, "Front"));
        Announcements::add(install.db(), made("for the back", -5, 10, "Back"));
        // Copied after the end of the one for the back: the copy still has the front's.
        OfflineCopy copy(BrevixConfig::readFrom(install.path()).server(), board, "Front");
        // The copy holds only rows aimed at Front: one of the two.
        QVERIFY(copy.refresh());
        auto local = BoardDatabase::openFile(board.databaseFile(), BoardSchema::databasePassword());
        QCOMPARE(Announcements::all(*local).size(), 1);

        AnnouncementShow show(board, "Front", clock);
        show.check();
        QCOMPARE(show.shown()->text, QString("for the front"));
        // The server is gone and the board's clock has passed the end: its copy holds the row.
        clock.setFixed(noon.addSecs(11 * 60));
        show.check();
        QVERIFY(!show.isShown());
    }

    void theSlidesWaitBehindItAndGoOnWhereTheyWere()
    {
        TestInstall install;
        install.addSlide("A", {{"SlideSpeed", "2"}});
        install.addSlide("B", {{"SlideSpeed", "2"}});
        ScriptedPrompts prompts;
        BoardWindow window(install.folder(), prompts, clock);
        window.cycle().setPreparationLead(-1);
        QVERIFY(window.load());
        window.resize(320, 180);
        window.show();
        // Waits until the cycle shows a slide, so there is a name to compare against later.
        QTRY_VERIFY(!window.cycle().shownSlideName().isEmpty());
        const QString before = window.cycle().shownSlideName();

        Announcements::add(install.db(), made("Kitchen closes at 9", -1, 60));
        window.announcement().check();
        QVERIFY(window.announcement().isShown());
        // The cycle is paused and timer2 is stopped, so the shown slide cannot change behind the
        // announcement.
        QVERIFY(window.cycle().isPaused());
        QVERIFY(!window.cycle().timer2().isActive());
        // The corner pixel has the announcement's background colour, so it covers the window.
        QVERIFY(nearly(window.grab().toImage().pixelColor(5, 5), QColor(0, 0, 200)));
        // The wait gives the slides time to move on if the cycle were still running.
        QTest::qWait(2500);
        QCOMPARE(window.cycle().shownSlideName(), before);

        Announcements::clearAll(install.db());
        window.announcement().check();
        QVERIFY(!window.cycle().isPaused());
        // Once the announcement is cleared, the same slide is still shown.
        QCOMPARE(window.cycle().shownSlideName(), before);
        QVERIFY(!nearly(window.grab().toImage().pixelColor(5, 5), QColor(0, 0, 200)));
        // After the pause ends, the cycle moves on to the next slide within four seconds.
        QTRY_VERIFY_WITH_TIMEOUT(window.cycle().shownSlideName() != before, 4000);
    }
};

QTEST_MAIN(TestAnnouncements)
#include "tst_announcements.moc"
