/*
 * Tests SlideCycle, which shows the day's slides in turn on a SlideSurface. It draws the next
 * slide on a worker ahead of the timer2 tick and puts it on screen at the tick. start() follows
 * the board window's order: open the connection, read the SlideClock setting and the day's slides,
 * then load the first slide. tick() fires the timer by hand and settle() waits until the worker is
 * idle, so each check sees a finished picture. The clock is fixed, so a test drives time windows,
 * date-only slides and wall-clock timing by setting it.
 */
#include "BoardDatabase.h"
#include "Clock.h"
#include "LogCapture.h"
#include "PageServer.h"
#include "SlideCycle.h"
#include "SlideSurface.h"
#include "TemperatureService.h"
#include "TestInstall.h"

#include <QFile>
#include <QtTest>
#include <memory>

class TestSlideCycle : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestInstall> install;
    std::unique_ptr<SlideSurface> surface;
    std::unique_ptr<SlideCycle> cycle;
    Clock clock;

    // As the board window does it: connection and day's list, then the first slide.
    void start(int preparationLead = SlideCycle::preparationLeadMs)
    {
        cycle = std::make_unique<SlideCycle>(install->folder(), *surface, clock);
        cycle->setPreparationLead(preparationLead);
        // Database errors are swallowed, so fncLoadBoard still runs and a test with no slides or
        // no file sees the fallback picture rather than an exception.
        try {
            cycle->openConnection();
            cycle->readSlideClock();
            cycle->openDaySlides();
        } catch (const DbError&) {
        }
        // Loads and shows the first slide.
        cycle->fncLoadBoard();
        settle();
    }

    // Slides are drawn on the cycle's worker: waits until what is due is on the surface and
    // the slide after it is drawn ahead.
    void settle() { QTRY_VERIFY(!cycle->isPreparing()); }

    void tick()
    {
        cycle->timer2Tick();
        settle();
    }

    QString shownHeader() const
    {
        // The first printed text is the slide's header; it is empty when nothing was printed, as
        // on the fallback picture.
        return surface->printed().isEmpty() ? QString() : surface->printed().first().text;
    }

    QColor colourAt(int x, int y) const { return surface->image().pixelColor(x, y); }

    static bool near(const QColor& a, const QColor& b)
    {
        // Each channel may differ by up to 15: (200,0,0) is near (214,10,5) but not near
        // (216,0,0).
        return qAbs(a.red() - b.red()) < 16 && qAbs(a.green() - b.green()) < 16 &&
               qAbs(a.blue() - b.blue()) < 16;
    }

    void expectFallback()
    {
        QVERIFY(surface->isVisible());
        QVERIFY(surface->printed().isEmpty());
        // Near the top-left corner of the 320x180 surface, where the fallback colour shows.
        QVERIFY(near(colourAt(40, 40), TestInstall::fallbackColour));
        for (int n = 1; n <= SlideSurface::lineCount; ++n)
            QVERIFY(!surface->line(n).visible);
        QVERIFY(cycle->timer2().isActive());
        // The fallback retries at retryInterval rather than at any slide's speed.
        QCOMPARE(cycle->timer2().interval(), SlideCycle::retryInterval);
    }

private:
    // The lines that say why slide A is drawn other than its owner meant.
    static QStringList findingsOfSlideA(const LogCapture& log)
    {
        // Only lines of the drawing category that concern slide A.
        return log.linesOf("brevix.drawing").filter("Settings of slide A");
    }

    // Two more turns of slide A: its findings are logged once (or not at all for none), not
    // at each turn.
    void saidOnceOverTurns(const LogCapture& log, const QString& logged)
    {
        // With one slide, each tick shows A again; findings logged at the first turn must not come
        // back.
        tick();
        tick();
        const QStringList lines = findingsOfSlideA(log);
        QCOMPARE(lines.size(), logged.isEmpty() ? 0 : 1);
        if (!logged.isEmpty())
            QVERIFY2(lines[0].contains(logged), qPrintable(lines[0]));
    }

private slots:
    void init()
    {
        install = std::make_unique<TestInstall>();
        surface = std::make_unique<SlideSurface>();
        // A small surface keeps drawing fast; the pixel checks below use points inside 320x180.
        surface->resize(QSize(320, 180));
        // Noon on a fixed day, so no slide's time window or date changes during a test unless the
        // test moves the clock.
        clock.setFixed(QDateTime(QDate(2026, 3, 4), QTime(12, 0)));
    }

    void cleanup()
    {
        // The cycle reads the install's folder and database, so it goes first; the surface is
        // replaced in the next init.
        cycle.reset();
        install.reset();
    }

    void eachSlideStaysForItsOwnSeconds_data()
    {
        QTest::addColumn<QString>("speed");
        QTest::addColumn<int>("interval");
        QTest::addColumn<QString>("logged"); // empty: no line
        // Speed is stored as text; the interval is in milliseconds.
        QTest::newRow("2 seconds") << "2" << 2000 << "";
        QTest::newRow("60 seconds") << "60" << 60000 << "";
        // A stored speed below the smallest would keep the board redrawing without pause.
        QTest::newRow("1 second is held for 2") << "1" << 2000 << "";
        QTest::newRow("0 seconds is held for 2") << "0" << 2000 << "";
        QTest::newRow("a negative speed is held for 2") << "-5" << 2000 << "";
        // One above the largest would hold a slide for as long as its typo says, a day or more.
        QTest::newRow("61 seconds are cut to 60")
            << "61" << 60000 << "SlideSpeed 61 is shown for 60 seconds";
        QTest::newRow("99999 seconds are cut to 60")
            << "99999" << 60000 << "SlideSpeed 99999 is shown for 60 seconds";
    }

    void eachSlideStaysForItsOwnSeconds()
    {
        QFETCH(QString, speed);
        QFETCH(int, interval);
        QFETCH(QString, logged);
        install->addSlide("A", {{"SlideSpeed", speed}});
        LogCapture log;
        start();
        QCOMPARE(shownHeader(), QString("Header A"));
        QVERIFY(cycle->timer2().isActive());
        QCOMPARE(cycle->timer2().interval(), interval);
        // Near the bottom edge, below the text, where the default red background shows.
        QVERIFY(near(colourAt(40, 170), TestInstall::redBackground));
        saidOnceOverTurns(log, logged);
    }

    void aSlideThatDrawsEmptySaysWhyOnce_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("logged"); // empty: no line
        // A font size that draws text: nothing is logged.
        QTest::newRow("a fine size") << "Section1HeaderFontSize"
                                     << "14"
                                     << "";
        QTest::newRow("a header of 0 points") << "CompanyNameHeaderFontSize"
                                              << "0"
                                              << "CompanyNameHeaderFontSize 0 draws nothing";
        QTest::newRow("a body of -5 points") << "Section1BodyFontSize"
                                             << "-5"
                                             << "Section1BodyFontSize -5 draws nothing";
        // 1001 points still draws, but as empty boxes, and says so.
        QTest::newRow("a heading of 1001 points")
            << "Section1HeaderFontSize"
            << "1001"
            << "Section1HeaderFontSize 1001 draws empty boxes";
        QTest::newRow("a type with no layout") << "SlideType"
                                               << "Triple"
                                               << "SlideType 'Triple' has no layout";
    }

    void aSlideThatDrawsEmptySaysWhyOnce()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, logged);
        install->addSlide("A", {{field, value}});
        LogCapture log;
        start();
        // Drawn as it says all the same.
        QCOMPARE(shownHeader(), QString("Header A"));
        // 5000 is the interval of a slide with no SlideSpeed set.
        QCOMPARE(cycle->timer2().interval(), 5000);
        saidOnceOverTurns(log, logged);
    }

    void aPassEndsWithAFreshListThatHoldsNewSlides()
    {
        // A speed of 3 and of 4 tell the two slides' intervals apart.
        install->addSlide("A", {{"SlideSpeed", "3"}});
        install->addSlide("B", {{"SlideSpeed", "4"}, {"SlideBackGroundImage", "Green.jpg"}});
        start();
        QCOMPARE(shownHeader(), QString("Header A"));
        // C is added while A stands and is not in this pass. The next list is read while B stands,
        // so the second pass runs A, B, C and C comes up at the fourth tick.
        install->addSlide("C");
        tick();
        QCOMPARE(shownHeader(), QString("Header B"));
        QCOMPARE(cycle->timer2().interval(), 4000);
        QVERIFY(near(colourAt(40, 170), TestInstall::greenBackground));
        tick();
        QCOMPARE(shownHeader(), QString("Header A"));
        tick();
        tick();
        QCOMPARE(shownHeader(), QString("Header C"));
    }

    void slidesAreDrawnInTurnOnTwoPictures()
    {
        for (const char* name : {"A", "B", "C"})
            install->addSlide(name);
        start();
        // A's picture buffer; B is drawn on the other one.
        const uchar* first = surface->image().constBits();
        tick();
        const uchar* second = surface->image().constBits();
        QVERIFY(second != first);
        // Each slide is drawn on the picture that left the screen when the one before it came:
        // no fresh memory for a slide, which the system would have to clear first.
        tick();
        QCOMPARE(shownHeader(), QString("Header C"));
        // C was drawn on the buffer A left when B came up.
        QCOMPARE(surface->image().constBits(), first);
        tick();
        // The next pass starts with A, drawn on the buffer B left.
        QCOMPARE(surface->image().constBits(), second);
    }

    void theNextSlideIsDrawnShortlyBeforeItsTick()
    {
        // A stands for 2 seconds, so the early drawing of B can be watched within the test's
        // timeouts.
        install->addSlide("A", {{"SlideSpeed", "2"}});
        install->addSlide("B");
        start();
        // A is up for 2 seconds; B waits to be drawn until shortly before A's time is over.
        QCOMPARE(shownHeader(), QString("Header A"));
        QVERIFY(!cycle->hasNextReady() && !cycle->isPreparing());
        // B is ready while A is still up, no earlier than preparationLeadMs before A's tick (with
        // 100 ms to spare).
        QTRY_VERIFY_WITH_TIMEOUT(cycle->hasNextReady(), 3000);
        QCOMPARE(shownHeader(), QString("Header A"));
        QVERIFY(cycle->timer2().remainingTime() <= SlideCycle::preparationLeadMs + 100);
        // The timer itself brings B up.
        QTRY_COMPARE_WITH_TIMEOUT(shownHeader(), QString("Header B"), 3000);
        // A tick that comes before the drawing was due starts it at once.
        cycle->timer2Tick();
        settle();
        QCOMPARE(shownHeader(), QString("Header A"));
    }

    void aSlideNotYetDrawnAtItsTickKeepsTheCurrentOneUp()
    {
        install->addSlide("A");
        install->addSlide("B");
        // With a lead of -1, each slide is drawn as soon as the one before it is up.
        start(-1); // each slide drawn as soon as the one before it is up
        QVERIFY(cycle->hasNextReady());
        cycle->timer2Tick(); // B was drawn ahead: on the surface at once
        QCOMPARE(shownHeader(), QString("Header B"));
        // A is being drawn right now: the tick leaves B up, and A follows once it is drawn.
        QVERIFY(cycle->isPreparing());
        cycle->timer2Tick();
        QCOMPARE(shownHeader(), QString("Header B"));
        QVERIFY(surface->isVisible());
        settle();
        QCOMPARE(shownHeader(), QString("Header A"));
        QCOMPARE(cycle->timer2().interval(), 5000);
    }

    void aHangingWeatherSiteHoldsNoSlideChange()
    {
        // A Silent page server never answers, so the temperature fetch stays open.
        PageServer site(PageServer::Behaviour::Silent);
        TemperatureService temperature(clock);
        // Both slides are of a type that shows the current temperature, so each one asks for it as
        // it is drawn.
        install->addSlide("A", {{"SlideType", "Split Double"},
                                {"ShowCurrentTemp", -1},
                                {"Section4HeaderFontSize", "14"},
                                {"Section4BodyFontSize", "10"},
                                {"Section7HeaderFontSize", "12"}});
        install->addSlide("B", {{"SlideType", "Split Double"},
                                {"ShowCurrentTemp", -1},
                                {"Section4HeaderFontSize", "14"},
                                {"Section4BodyFontSize", "10"},
                                {"Section7HeaderFontSize", "12"}});
        start();
        // Set after start, so the first slide is drawn without a temperature source.
        cycle->setTemperatureSource([&] { return temperature.current(); });
        temperature.setSite("14588", site.address());
        QVERIFY(temperature.isFetching());
        QElapsedTimer changing;
        changing.start();
        tick();
        tick();
        QCOMPARE(shownHeader(), QString("Header A"));
        // Two changes take less than half the weather client's timeout, so no slide waits for the
        // fetch.
        QVERIFY(changing.elapsed() < WeatherClient::defaultTimeoutMs / 2);
        QVERIFY(temperature.isFetching());
        // Drawn to its footer, which has no temperature yet.
        QVERIFY(!surface->printed().isEmpty());
        // The last printed line ends 200 units above the bottom of the scaled height.
        QCOMPARE(surface->printed().last().y + surface->printed().last().height,
                 surface->scaleHeight() - 200);
        // U+00B0 is the degree sign: no temperature is printed yet.
        QVERIFY(!surface->printed().last().text.contains(QChar(0x00b0)));
    }

    void aSlideWhoseTimeWindowClosedWhileItWaitedIsSkipped()
    {
        // Ten seconds before B and B2 end their window at 11:00.
        clock.setFixed(QDateTime(QDate(2026, 3, 4), QTime(10, 59, 50)));
        install->addSlide("A");
        install->addSlide("B", {{"SlideStartTime", "06:00"}, {"SlideEndTime", "11:00"}});
        install->addSlide("B2", {{"SlideStartTime", "06:00"}, {"SlideEndTime", "11:00"}});
        install->addSlide("C");
        start();
        QCOMPARE(shownHeader(), QString("Header A"));
        // At 11:00 both B and B2 are outside their window, so the tick passes over them both to C.
        clock.setFixed(QDateTime(QDate(2026, 3, 4), QTime(11, 0)));
        tick();
        QCOMPARE(shownHeader(), QString("Header C"));
        tick();
        // The pass ends after C; A comes next.
        QCOMPARE(shownHeader(), QString("Header A"));
    }

    void theSlideOnScreenChangesOnTime_data()
    {
        QTest::addColumn<QDateTime>("before");
        QTest::addColumn<QDateTime>("after");
        QTest::addColumn<QVariantHash>("fieldsOfA");
        QTest::addColumn<QVariantHash>("fieldsOfB");
        QTest::addColumn<QString>("shows"); // in the header once the moment has come; empty:
                                            // the fallback picture
        QTest::addColumn<QString>("slideClock");
        // A pause stops the cycle and resumes it after the moment; a jump has the clock watch find
        // the new time by itself.
        QTest::addColumn<QString>("meanwhile"); // "pause" or "jump" while the clock moves on
        const QDate day(2026, 3, 4);
        const QVariantHash untilEleven{{"SlideStartTime", "06:00"}, {"SlideEndTime", "11:00"}};
        const QVariantHash overAtTen{{"SlideStartTime", "06:00"}, {"SlideEndTime", "10:00"}};
        // The "before" time is 300 ms short of the moment, so a tick at A's speed of 60 seconds
        // could never bring the change.
        QTest::newRow("its window ends mid-slide")
            << QDateTime(day, QTime(10, 59, 59, 700)) << QDateTime(day, QTime(11, 0)) << untilEleven
            << QVariantHash{} << "Header B"
            << ""
            << "";
        // Both slides are out of their window at 11:00, so the fallback outcome is expected with
        // either clock setting.
        for (const QString slideClock : {"Pass", "Wall"})
            QTest::addRow("its window ends with nothing else due, %s", qPrintable(slideClock))
                << QDateTime(day, QTime(10, 59, 59, 700)) << QDateTime(day, QTime(11, 0))
                << untilEleven << overAtTen << "" << slideClock << "";
        // The header names the menu item Latte; the next price, 3.50, takes effect at 12:01.
        QTest::newRow("a planned price comes into force")
            << QDateTime(day, QTime(12, 0, 59, 700)) << QDateTime(day, QTime(12, 1))
            << QVariantHash{{"CompanyNameHeaderText", "Latte {Latte}"}} << QVariantHash{} << "3.50"
            << ""
            << "";
        // Date-only slides: A for the starting day, B for the day after, so midnight hands over
        // from A to B.
        const QVariantHash today{{"SlideHasDateOnlyDate", -1}, {"SlideDisplayOnlyDate", day}};
        const QVariantHash tomorrow{{"SlideHasDateOnlyDate", -1},
                                    {"SlideDisplayOnlyDate", day.addDays(1)}};
        QTest::newRow("the day ends")
            << QDateTime(day, QTime(23, 59, 59, 700)) << QDateTime(day.addDays(1), QTime(0, 0))
            << today << tomorrow << "Header B"
            << ""
            << "";
        QTest::newRow("the day ends during a pause")
            << QDateTime(day, QTime(23, 59, 59, 700)) << QDateTime(day.addDays(1), QTime(0, 0, 5))
            << today << tomorrow << "Header B"
            << ""
            << "pause";
        QTest::newRow("the clock jumps over midnight")
            << QDateTime(day, QTime(23, 59, 59, 700)) << QDateTime(day.addDays(1), QTime(0, 0, 5))
            << today << tomorrow << "Header B"
            << ""
            << "jump";
        // A pass of 65 seconds: at 12:00:00 A stands until 12:00:20, then B until 12:00:25.
        QTest::newRow("the wall clock's slide after a pause")
            << QDateTime(day, QTime(12, 0)) << QDateTime(day, QTime(12, 0, 22)) << QVariantHash{}
            << QVariantHash{} << "Header B"
            << "Wall"
            << "pause";
    }

    // A minute's slide: what changes within a second comes from the moment, not its tick.
    void theSlideOnScreenChangesOnTime()
    {
        QFETCH(QDateTime, before);
        QFETCH(QDateTime, after);
        QFETCH(QVariantHash, fieldsOfA);
        QFETCH(QVariantHash, fieldsOfB);
        QFETCH(QString, shows);
        QFETCH(QString, slideClock);
        QFETCH(QString, meanwhile);
        // The same menu row goes into every case; only the price case shows it.
        install->db().run("INSERT INTO MenuItems (ItemName, Price, NextPrice, NextPriceFrom) "
                          "VALUES ('Latte', '3.00', '3.50', '2026-03-04 12:01')");
        install->db().run(
            QStringLiteral("UPDATE Properties SET SlideClock = '%1'").arg(slideClock));
        // A stands 60 seconds, so any change within the one-second timeout below must come from
        // the moment itself.
        fieldsOfA.insert("SlideSpeed", "60");
        install->addSlide("A", fieldsOfA);
        install->addSlide("B", fieldsOfB);
        clock.setFixed(before);
        start();
        const auto arrived = [&] {
            // An empty "shows" means the fallback outcome: nothing to show.
            return shows.isEmpty() ? cycle->shownOutcome() == DrawnSlide::Outcome::NothingToShow
                                   : shownHeader().contains(shows);
        };
        // Before the moment the expected slide must not be up yet.
        QVERIFY2(!arrived(), qPrintable(shownHeader()));
        if (meanwhile == "pause")
            cycle->pause(SlideCycle::Pause::Announcement);
        clock.setFixed(after);
        if (meanwhile == "pause")
            cycle->resume(SlideCycle::Pause::Announcement);
        else if (meanwhile == "jump")
            cycle->clockWatch().check();
        QTRY_VERIFY2_WITH_TIMEOUT(arrived(), qPrintable(shownHeader()), 1000);
        // A timer is still running after the change, so the cycle goes on.
        QVERIFY(cycle->timer2().interval() > 0);
    }

    void theSlideClockSettingTimesTheChanges_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QTime>("startAt");
        QTest::addColumn<QStringList>("headers"); // at the start and at each tick after
        QTest::addColumn<QList<int>>("intervals");
        QTest::addColumn<int>("logged");
        QTest::addColumn<QVariantHash>("fieldsOfB");
        // Three slides of 5 seconds: a pass of 15 from midnight, 12:00:00 one's start.
        QTest::newRow("Pass starts at the first slide")
            << "" << QTime(12, 0, 7) << QStringList{"Header A", "Header B"}
            << QList<int>{5000, 5000} << 0 << QVariantHash{};
        // In a 15-second pass B stands from 12:00:05 to 12:00:10, so at 12:00:07 it has 3000 left.
        // With the clock fixed, C ends at 12:00:15, 8000 from 12:00:07, and A ends at 12:00:20,
        // giving 13000.
        QTest::newRow("Wall joins mid-slide, for the rest of its time")
            << "Wall" << QTime(12, 0, 7) << QStringList{"Header B", "Header C", "Header A"}
            << QList<int>{3000, 8000, 13000} << 0 << QVariantHash{};
        // At 12:00:10, C's 5 seconds start; A ends at 12:00:20, 10000 from the fixed clock.
        QTest::newRow("Wall at a change")
            << "Wall" << QTime(12, 0, 10) << QStringList{"Header C", "Header A"}
            << QList<int>{5000, 10000} << 0 << QVariantHash{};
        // An unknown setting behaves as Pass, and it is logged only once.
        QTest::newRow("an unknown clock is Pass, said once")
            << "Sideways" << QTime(12, 0, 7) << QStringList{"Header A", "Header B"}
            << QList<int>{5000, 5000} << 1 << QVariantHash{};
        // Shown as the fallback picture, for its slot rather than the retry's 10 seconds.
        QTest::newRow("Wall: a slide that cannot be drawn stands its slot")
            << "Wall" << QTime(12, 0, 7) << QStringList{"", "Header C"} << QList<int>{3000, 8000}
            << 0 << QVariantHash{{"SlideFontColor", "red"}};
    }

    void theSlideClockSettingTimesTheChanges()
    {
        QFETCH(QString, setting);
        QFETCH(QTime, startAt);
        QFETCH(QStringList, headers);
        QFETCH(QList<int>, intervals);
        QFETCH(int, logged);
        QFETCH(QVariantHash, fieldsOfB);
        install->addSlide("A");
        install->addSlide("B", fieldsOfB);
        install->addSlide("C");
        // An empty setting stores an empty SlideClock; the first row shows it behaves as Pass.
        install->db().run(QStringLiteral("UPDATE Properties SET SlideClock = '%1'").arg(setting));
        clock.setFixed(QDateTime(QDate(2026, 3, 4), startAt));
        LogCapture log;
        start();
        for (int n = 0; n < headers.size(); ++n) {
            if (n > 0)
                tick();
            QCOMPARE(shownHeader(), headers[n]);
            QCOMPARE(cycle->timer2().interval(), intervals[n]);
        }
        // Reading the setting a second time must not log it again.
        cycle->readSlideClock();
        QCOMPARE(log.linesOf("brevix.board").filter("SlideClock").size(), logged);
    }

    void aChangeOnTheWallClockLeavesTheSlideStillDueInPlace_data()
    {
        QTest::addColumn<bool>("deleteB");
        QTest::addColumn<QString>("shows");
        QTest::addColumn<bool>("changedOver"); // shown anew, leaving the one before
        QTest::addColumn<QString>("following");
        // At 12:00:07 B of A, B, C stands until 12:00:10; without B, C until 12:00:10.
        QTest::newRow("the same slide due") << false << "Header B" << false << "Header C";
        QTest::newRow("another slide due") << true << "Header C" << true << "Header A";
    }

    // A heartbeat a minute changes the database of a board of its own.
    void aChangeOnTheWallClockLeavesTheSlideStillDueInPlace()
    {
        QFETCH(bool, deleteB);
        QFETCH(QString, shows);
        QFETCH(bool, changedOver);
        QFETCH(QString, following);
        for (const char* name : {"A", "B", "C"})
            install->addSlide(name);
        install->db().run("UPDATE Properties SET SlideClock = 'Wall'");
        clock.setFixed(QDateTime(QDate(2026, 3, 4), QTime(12, 0, 7)));
        start();
        QCOMPARE(shownHeader(), QString("Header B"));
        // Keeps the picture that leaves the screen, so hasLeaving tells whether a changeover took
        // place.
        cycle->pictures().keepLeaving(true);
        if (deleteB)
            install->db().run("DELETE FROM BoardSlides WHERE SlideName = 'B'");
        // Tells the cycle the slides changed, as a change to the database would.
        cycle->contentChanged();
        settle();
        QCOMPARE(shownHeader(), shows);
        // The same slide still due stays up without a changeover; another slide due replaces it.
        QCOMPARE(cycle->pictures().hasLeaving(), changedOver);
        tick();
        QCOMPARE(shownHeader(), following);
    }

    void wakingFromTheFallbackGoesOnThroughTheList()
    {
        // No slides: the first tick shows the fallback picture.
        start();
        tick();
        expectFallback();
        // Sleep pauses the cycle; startOver then begins again from the top of a freshly read list.
        cycle->pause(SlideCycle::Pause::Sleep);
        install->addSlide("A");
        install->addSlide("B");
        cycle->startOver();
        settle();
        QCOMPARE(shownHeader(), QString("Header A"));
        tick();
        QCOMPARE(shownHeader(), QString("Header B"));
    }

    void aDateOnlySlideJoinsAtTheFirstReloadOnItsDate()
    {
        // One minute before midnight; B is a date-only slide for the following day.
        clock.setFixed(QDateTime(QDate(2026, 3, 4), QTime(23, 59)));
        install->addSlide("A");
        install->addSlide(
            "B", {{"SlideHasDateOnlyDate", -1}, {"SlideDisplayOnlyDate", QDate(2026, 3, 5)}});
        start();
        clock.setFixed(QDateTime(QDate(2026, 3, 5), QTime(0, 1)));
        // Just after midnight the list still holds only A, because it was read the day before.
        tick();
        QCOMPARE(shownHeader(), QString("Header A"));
        tick();
        // The pass ended after A, so the list was read again on the new date and B joins.
        QCOMPARE(shownHeader(), QString("Header B"));
    }

    void anEmptyDayShowsTheFallbackAndRetriesEveryTenSeconds()
    {
        start();
        QVERIFY(cycle->timer2().isActive());
        // An interval of 1 ms: the first tick comes at once.
        QCOMPARE(cycle->timer2().interval(), 1);
        tick();
        expectFallback();
        tick();
        expectFallback();
        // The fallback retry reads the list again and finds A.
        install->addSlide("A");
        tick();
        QCOMPARE(shownHeader(), QString("Header A"));
        QCOMPARE(cycle->timer2().interval(), 5000);
    }

    void aTroubledBackgroundIsToldInPlaceOfTheHeader_data()
    {
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QColor>("background");
        QTest::newRow("missing") << "Nope.jpg"
                                 << "Backgound Image Not Found" << TestInstall::fallbackColour;
        QTest::newRow("not a picture")
            << "Broken.jpg"
            << "Invalid Backgound Image - Use Another Image" << QColor(Qt::black);
        QTest::newRow("no name at all")
            << ""
            << "Backgound Image Not Found" << TestInstall::fallbackColour;
        QTest::newRow("a picture outside the backgrounds folder")
            << "../DefaultBoard.jpg"
            << "Backgound Image Not Found" << TestInstall::fallbackColour;
    }

    void aTroubledBackgroundIsToldInPlaceOfTheHeader()
    {
        QFETCH(QString, picture);
        QFETCH(QString, message);
        QFETCH(QColor, background);
        // A file whose content is not an image.
        QFile broken(install->folder().backgroundFile("Broken.jpg"));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("this is no JPEG");
        broken.close();
        install->addSlide("A", {{"SlideBackGroundImage", picture}});
        install->addSlide("B");
        start();
        QCOMPARE(shownHeader(), message);
        // The rest of the slide is printed as usual after the message.
        QCOMPARE(surface->printed()[1].text, QString("Sub header"));
        QVERIFY(near(colourAt(40, 170), background));
        // The trouble is shown only in place of the header, not as a board message.
        QVERIFY(cycle->state().boardMessage.isEmpty());
        tick();
        QCOMPARE(shownHeader(), QString("Header B"));
    }

    void theSlidesResumeOnceTheDatabaseIsBack()
    {
        install->addSlide("A");
        // Closes the test's own connection, so the file can be renamed.
        install->closeDb();
        start();
        const QString file = install->folder().databaseFile();
        // With the file gone, the next list cannot be read.
        QVERIFY(QFile::rename(file, file + ".away"));
        // The list after the last slide was read while that slide stood: it shows once more.
        tick();
        QCOMPARE(shownHeader(), QString("Header A"));
        tick();
        expectFallback();
        tick();
        expectFallback();
        QVERIFY(QFile::rename(file + ".away", file));
        // With the file back, the retry finds it and A shows at its own speed.
        tick();
        QCOMPARE(shownHeader(), QString("Header A"));
        QCOMPARE(cycle->timer2().interval(), 5000);
    }

    void aDamagedDatabaseFallsBackUntilRepaired()
    {
        install->addSlide("A");
        install->closeDb();
        start();
        const QString file = install->folder().databaseFile();
        QFile db(file);
        QVERIFY(db.open(QIODevice::ReadOnly));
        const QByteArray good = db.readAll();
        db.close();
        QVERIFY(db.open(QIODevice::WriteOnly));
        // The same size, but all bytes overwritten, so the file no longer reads as a database.
        db.write(QByteArray(good.size(), 'x'));
        db.close();
        LogCapture log;
        tick(); // the list read ahead, before the damage
        tick();
        expectFallback();
        // One line says why; the retries within the minute add none.
        tick();
        QStringList lines = log.linesOf("brevix.board");
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines[0].contains("database failure") && lines[0].contains("not a database"),
                 qPrintable(lines[0]));
        // Puts the saved bytes back; the next retry finds the database working and logs one more
        // line.
        QVERIFY(db.open(QIODevice::WriteOnly));
        db.write(good);
        db.close();
        tick();
        QCOMPARE(shownHeader(), QString("Header A"));
        lines = log.linesOf("brevix.board");
        QCOMPARE(lines.size(), 2);
        QVERIFY2(lines[1].contains("works again"), qPrintable(lines[1]));
    }

    void aFirstSlideThatCannotBePreparedFallsBackAndGoesOn()
    {
        // The font colour "red" is refused when A is prepared, so the first slide shows as the
        // fallback picture.
        install->addSlide("A", {{"SlideFontColor", "red"}});
        install->addSlide("B");
        start();
        expectFallback();
        tick();
        QCOMPARE(shownHeader(), QString("Header B"));
        // A's next turn shows the fallback picture for the time the slide before it had.
        tick();
        QVERIFY(surface->printed().isEmpty());
        QVERIFY(near(colourAt(40, 40), TestInstall::fallbackColour));
        QCOMPARE(cycle->timer2().interval(), 5000);
    }

    void theSlideTableIsCountedOffTheWindowsThread()
    {
        install->addSlide("A");
        install->addSlide("B");
        install->addSlide("C");
        install->addSlide("D");
        start();
        tick();
        QCOMPARE(shownHeader(), QString("Header B"));
        // Within a pass the window's connection only walks the list it has open.
        BoardDatabase* const connection = cycle->database();
        const quint64 before = connection->statementsRun();
        tick();
        QCOMPARE(shownHeader(), QString("Header C"));
        QCOMPARE(cycle->database(), connection);
        QCOMPARE(connection->statementsRun(), before);
    }

    void aSlideTableEmptiedDuringThePassLeavesTheBackgroundAlone()
    {
        install->addSlide("A");
        install->addSlide("B");
        start();
        // All rows go while A stands; B was already read with the list.
        install->db().run("DELETE FROM BoardSlides");
        tick(); // B, read with the list before it was emptied
        QVERIFY(surface->printed().isEmpty());
        // B is shown without text but the red background stays, and the cycle retries at
        // retryInterval.
        QVERIFY(near(colourAt(40, 170), TestInstall::redBackground));
        QCOMPARE(cycle->timer2().interval(), SlideCycle::retryInterval);
    }

    void moreSlidesThanA16BitCounterHoldsStillShow()
    {
        install->addSlide("A");
        // One transaction, so the 40000 inserts commit together.
        install->db().connection().transaction();
        // 40000 rows, more than a signed 16-bit count can hold, each a date-only slide for a date
        // long past, so none of them is shown.
        install->db().run("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                          "WHERE i < 40000) INSERT INTO BoardSlides (SlideName, "
                          "SlideHasDateOnlyDate, SlideDisplayOnlyDate) "
                          "SELECT 'Z' || i, -1, '2000-01-01' FROM n");
        install->db().connection().commit();
        start();
        QCOMPARE(shownHeader(), QString("Header A"));
        // A still shows at the default interval despite the 40000 extra rows.
        QCOMPARE(cycle->timer2().interval(), 5000);
    }
};

QTEST_MAIN(TestSlideCycle)
#include "tst_slidecycle.moc"
