/*
 * Tests how menu items are saved and how the board prints their prices: renames, deletes and
 * duplicate checks in one save, per-board price overrides, item references such as {Latte} in
 * slide text, sold-out styles, price changes during the slide cycle, and board copies taken from a
 * server database. Each test gets a fresh TestInstall from init(), a clock held at a fixed noon,
 * and PriceLocale set to en_US so prices print with a dollar sign unless a test changes it.
 * Helpers seed items through MenuItemStore::save and draw the first slide at a chosen moment onto
 * a 640 by 360 surface, whose printed lines the tests then inspect.
 */
#include "BoardQueries.h"
#include "BoardSchema.h"
#include "BrevixConfig.h"
#include "Clock.h"
#include "LogCapture.h"
#include "MenuItemStore.h"
#include "OfflineCopy.h"
#include "ReaderRecordset.h"
#include "SlideCycle.h"
#include "SlideDrawer.h"
#include "SlideSurface.h"
#include "TestInstall.h"

#include <QtTest>
#include <memory>

using Fields = QHash<QString, QVariant>;

// The menu's items as the programs keep them and the board shows them: one price in one place,
// on every slide and every board.
class TestMenuItems : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestInstall> install;
    // Held fixed by init() and passed to drawers and the cycle, so "now" and planned-price moments
    // are the same on every run.
    Clock clock;

    // Builds an item with no planned price; a test sets nextPrice and nextPriceFrom itself where
    // it needs one.
    static MenuItem item(const QString& name, const QString& price, bool soldOut = false)
    {
        MenuItem made;
        made.name = name;
        made.price = price;
        made.soldOut = soldOut;
        return made;
    }

    void addItems(const QList<MenuItem>& items)
    {
        QList<MenuItemChange> changes;
        // Each change carries an empty old name, which the tests use for adding an item, so all
        // items go in through one save call.
        for (const MenuItem& one : items)
            changes.append({QString(), one});
        MenuItemStore::save(install->db(), changes);
    }

    QStringList names()
    {
        QStringList names;
        // Each item flattened to "name=price", so one comparison shows both names and prices after
        // renames.
        for (const MenuItem& one : MenuItemStore::readAll(install->db()))
            names << one.name + '=' + one.price;
        return names;
    }

    // The current record right after opening all slides; the tests that draw add one slide, so
    // this is the slide they set up.
    SlideRecord firstSlide() { return BoardQueries::openAllSlides(install->db())->current(); }

    // The first slide as the board draws it at moment, with the menu the board reads.
    SlideRequest request(const QDateTime& moment)
    {
        SlideRequest made;
        made.slide = firstSlide();
        made.moment = moment;
        made.size = QSize(640, 360);
        // Read fresh for every request, so a save made between two draws shows in the later one.
        made.menu = std::make_shared<const Menu>(MenuItemStore::readMenu(install->db(), QString()));
        return made;
    }

    DrawnSlide draw(const QDateTime& moment)
    {
        // A new drawer for each call, so nothing it remembers carries over; the logging test keeps
        // one drawer across draws instead.
        return SlideDrawer(install->folder(), clock).draw(request(moment));
    }

    static QStringList printedTexts(const SlideSurface& surface)
    {
        QStringList texts;
        for (const PrintedText& printed : surface.printed())
            texts << printed.text;
        return texts;
    }

    // Returns a pointer into the surface's list, valid only while that surface lives; null when no
    // printed line has exactly this text.
    static const PrintedText* printedLine(const SlideSurface& surface, const QString& text)
    {
        for (const PrintedText& printed : surface.printed()) {
            if (printed.text == text)
                return &printed;
        }
        return nullptr;
    }

private slots:
    void init()
    {
        // A fresh install per test keeps items and properties from leaking between tests; the
        // locale is written only once the install's database exists.
        install = std::make_unique<TestInstall>();
        clock.setFixed(QDateTime(QDate(2026, 3, 4), QTime(12, 0)));
        BoardQueries::writeProperty(install->db(), "PriceLocale", "en_US");
    }

    // Releases the install after each test; the next init() builds a new one.
    void cleanup() { install.reset(); }

    void aSaveRenamesAndRemovesInOneTransaction()
    {
        addItems({item("Latte", "3.50"), item("Tea", "2.00"), item("Muffin", "2.75")});
        // Two items swap names, one goes: all in one save.
        MenuItemStore::save(install->db(),
                            {{"Latte", item("Tea", "3.50")}, {"Tea", item("Latte", "2.00")}},
                            {"Muffin"});
        // Latte and Tea swap names in one save without clashing, and Muffin goes in the same call,
        // so the prices now sit under the swapped names.
        QCOMPARE(names(), QStringList({"Latte=2.00", "Tea=3.50"}));

        // A name twice, as people read it, refuses the whole save.
        QVERIFY_THROWS_EXCEPTION(
            DbError, MenuItemStore::save(install->db(), {{QString(), item("Scone", "1.00")},
                                                         {QString(), item("LATTE", "9.99")}}));
        // "LATTE" differs from the existing Latte only in letter case and counts as a duplicate;
        // the throw must also undo Scone, leaving the list as before.
        QCOMPARE(names(), QStringList({"Latte=2.00", "Tea=3.50"}));
    }

    void boardPricesFollowTheirItemsThroughRenamesAndDeletes()
    {
        addItems({item("Tea", "2.00"), item("Coffee", "3.00"), item("Latte", "4.00")});
        // Board prices are stored with mixed letter case and a trailing blank, yet must still
        // attach to their items and boards.
        install->db().run("INSERT INTO MenuItemBoardPrices (ItemName, BoardName, Price) VALUES "
                          "('TEA ', 'Airport', '2.10'), ('Coffee', 'airport', '3.10'), "
                          "('latte', 'Airport', '4.10'), ('Coffee', 'Station', '3.20')");
        // Two items swap names and one goes, in one save.
        MenuItemStore::save(install->db(),
                            {{"Tea", item("Coffee", "2.00")}, {"Coffee", item("Tea", "3.00")}},
                            {"Latte"});
        // After the swap Tea's Airport override 2.10 follows the item now called Coffee and
        // Coffee's 3.10 follows Tea; Latte's 4.10 went with its item, and "station" finds the
        // Station row.
        QHash<QString, QString> airport{{"coffee", "2.10"}, {"tea", "3.10"}};
        QCOMPARE(MenuItemStore::boardPrices(install->db(), "Airport"), airport);
        QCOMPARE(MenuItemStore::boardPrices(install->db(), "station"),
                 (QHash<QString, QString>{{"tea", "3.20"}}));
        // A new item of a deleted one's name starts without the old board price.
        addItems({item("LATTE", "4.50")});
        // Adding LATTE after Latte's deletion leaves Airport's prices unchanged: the deleted
        // item's override does not reattach to the new item.
        QCOMPARE(MenuItemStore::boardPrices(install->db(), "Airport"), airport);
    }

    void anOlderFileGainsTheMenuAndKeepsItsSlides()
    {
        // Drops every menu table and the PriceLocale column, then closes the database so the
        // openFile below opens it as it would an older file.
        install->addSlide("Breakfast");
        for (const QString& table : BoardSchema::menuTables())
            install->db().run("DROP TABLE " + table);
        install->db().run("ALTER TABLE Properties DROP COLUMN PriceLocale");
        install->closeDb();

        auto reopened = BoardDatabase::openFile(install->folder().databaseFile(),
                                                BoardSchema::databasePassword());
        // Reopening must yield an empty menu and an empty locale rather than fail, and the slide
        // added beforehand remains.
        QVERIFY(MenuItemStore::readAll(*reopened).isEmpty());
        QCOMPARE(BoardQueries::readProperty(*reopened, "PriceLocale"), QString());
        QCOMPARE(BoardQueries::countSlides(*reopened), 1);
    }

    void referencesShowThePriceInForce_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QDateTime>("moment");
        QTest::addColumn<QString>("expected");
        const QDateTime before(QDate(2026, 3, 4), QTime(11, 59));
        const QDateTime from(QDate(2026, 3, 4), QTime(12, 0));
        // One minute before the planned start the old price shows; at the start moment itself the
        // new one does, so the start is inclusive. The German row prints 1234.5 with a dot for
        // thousands, a comma for decimals and a no-break space before the euro sign.
        QTest::newRow("before the planned price") << "en_US" << before << "Latte $1,234.50";
        QTest::newRow("at its moment") << "en_US" << from << "Latte $1,300.00";
        QTest::newRow("German money") << "de_DE" << before << "Latte 1.234,50\u00a0€";
    }

    void referencesShowThePriceInForce()
    {
        QFETCH(QString, locale);
        QFETCH(QDateTime, moment);
        QFETCH(QString, expected);
        BoardQueries::writeProperty(install->db(), "PriceLocale", locale);
        MenuItem latte = item("Latte", "1234.5");
        latte.nextPrice = "1300";
        latte.nextPriceFrom = "2026-03-04 12:00";
        addItems({latte});
        // The reference is written in lower case with inner blanks, yet it must resolve to Latte.
        install->addSlide("Coffee", {{"Section1BodyText", "Latte { latte }"}});

        const DrawnSlide drawn = draw(moment);
        QCOMPARE(drawn.outcome, DrawnSlide::Outcome::Drawn);
        QVERIFY2(printedTexts(drawn.surface).contains(expected),
                 qPrintable(printedTexts(drawn.surface).join(" | ")));
    }

    void soldOutIsMarkedOrHidden_data()
    {
        QTest::addColumn<QString>("style");
        QTest::addColumn<QStringList>("body");
        QTest::addColumn<bool>("dimmed");
        QTest::newRow("mark") << "Mark"
                              << QStringList{"Latte $3.50", "Tea Sold Out", "Muffin $2.75"} << true;
        QTest::newRow("hide") << "Hide" << QStringList{"Latte $3.50", "Muffin $2.75"} << false;
    }

    void soldOutIsMarkedOrHidden()
    {
        QFETCH(QString, style);
        QFETCH(QStringList, body);
        QFETCH(bool, dimmed);
        BoardQueries::writeProperty(install->db(), "SoldOutStyle", style);
        addItems({item("Latte", "3.50"), item("Tea", "2", true), item("Muffin", "2.75")});
        install->addSlide("Coffee",
                          {{"CompanyNameHeaderText", "Tea today: {Tea}"},
                           {"Section1BodyText", "Latte {Latte}\nTea {Tea}\nMuffin {Muffin}"}});

        const DrawnSlide drawn = draw(clock.now());
        const QStringList texts = printedTexts(drawn.surface);
        // The header is the first line printed; in either style its reference to the sold-out Tea
        // reads Sold Out, while the style decides only the fate of body lines.
        QCOMPARE(texts.first(), "Tea today: Sold Out");
        // The body's lines are the last ones printed; under Hide the Tea line is missing
        // altogether.
        QCOMPARE(texts.mid(texts.size() - body.size()), body);
        const PrintedText* latte = printedLine(drawn.surface, "Latte $3.50");
        const PrintedText* muffin = printedLine(drawn.surface, "Muffin $2.75");
        QVERIFY(latte && muffin);
        QCOMPARE(latte->color.alpha(), 255);
        QCOMPARE(muffin->color.alpha(), 255);
        if (dimmed)
            QVERIFY(printedLine(drawn.surface, "Tea Sold Out")->color.alpha() < 255);
        // A hidden line leaves no gap: the next line stands where it would have.
        const double lines = muffin->y - latte->y;
        // Gap from Latte to Muffin in line heights: with a line height of 20, a gap of 40 rounds
        // to 2 when the Tea line stands between them, and 20 rounds to 1 when it is hidden.
        QCOMPARE(qRound(lines / latte->height), dimmed ? 2 : 1);
    }

    void unknownReferencesStayAsTypedAndAreLoggedOnceAMinute()
    {
        install->addSlide("Coffee", {{"Section1BodyText", "Flat white {Flat White} and {{fun}}"}});
        LogCapture log;
        SlideDrawer drawer(install->folder(), clock);
        // Three draws in one drawer at the same fixed moment; {Flat White} names no item and stays
        // as typed, while doubled braces print as single ones.
        for (int pass = 0; pass < 3; ++pass) {
            const DrawnSlide drawn = drawer.draw(request(clock.now()));
            QVERIFY(printedTexts(drawn.surface).contains("Flat white {Flat White} and {fun}"));
        }
        const QStringList lines = log.linesOf("brevix.drawing").filter("Coffee");
        // The unknown reference is logged once for the slide across all three draws, since the
        // clock never moves on a minute.
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines.first().contains("{Flat White}"), qPrintable(lines.first()));
    }

    void aPriceChangedShowsAtTheNextSlide()
    {
        addItems({item("Latte", "3.50")});
        install->addSlide("A", {{"Section1BodyText", "Latte {Latte}"}});
        install->addSlide("B", {{"Section1BodyText", "Latte {Latte}"}});
        SlideSurface surface;
        surface.resize(QSize(320, 180));
        SlideCycle cycle(install->folder(), surface, clock);
        // Connection, the day's slides, then loading the board, in the order this test drives the
        // cycle before A shows.
        cycle.openConnection();
        cycle.openDaySlides();
        cycle.fncLoadBoard();
        QTRY_COMPARE(cycle.shownSlideName(), "A");
        QVERIFY(printedTexts(surface).contains("Latte $3.50"));
        // Waits until the cycle has finished drawing the next slide ahead, B, at the old price, so
        // the save below lands after that drawing.
        QTRY_VERIFY(!cycle.isPreparing());

        MenuItemStore::save(install->db(), {{"Latte", item("Latte", "3.80")}});
        // The slide drawn ahead already shows the old price; the one after it the new one.
        cycle.timer2Tick();
        QTRY_COMPARE(cycle.shownSlideName(), "B");
        QTRY_VERIFY(!cycle.isPreparing());
        cycle.timer2Tick();
        // The second tick returns to A, drawn after the save, which must show 3.80.
        QTRY_COMPARE(cycle.shownSlideName(), "A");
        QVERIFY2(printedTexts(surface).contains("Latte $3.80"),
                 qPrintable(printedTexts(surface).join(" | ")));
    }

    void aChainBoardShowsItsOwnPriceFromItsCopy_data()
    {
        QTest::addColumn<QString>("board");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::newRow("its own price") << "airport"
                                       << "$4.25"
                                       << "$4.25";
        QTest::newRow("the item's price") << "Main Street"
                                          << "$3.50"
                                          << "$3.80";
    }

    void aChainBoardShowsItsOwnPriceFromItsCopy()
    {
        QFETCH(QString, board);
        QFETCH(QString, before);
        QFETCH(QString, after);
        // Skips rather than fails when no server database can be reached.
        if (!TestServerDatabase::isAvailable())
            QSKIP(TestServerDatabase::unavailableReason());
        TestInstall chain(QStringLiteral("postgresql"));
        BoardQueries::writeProperty(chain.db(), "PriceLocale", "en_US");
        MenuItemStore::save(chain.db(), {{QString(), item("Latte", "3.50")}});
        // The override is stored as "LATTE" for " Airport ", so the "airport" row must match it
        // despite letter case and blanks; Main Street has no override and follows the item's own
        // price.
        chain.db().run("INSERT INTO MenuItemBoardPrices (ItemName, BoardName, Price) VALUES "
                       "('LATTE', ' Airport ', '4.25')");
        const InstallFolder folder(chain.path(), BrevixConfig::readFrom(chain.path()));
        OfflineCopy copy(folder.config().server(), folder, board);
        // Opens the copy's local file afresh on each call and looks up "latte" at the fixed now;
        // "(none)" makes a missing item visible in the comparison.
        const auto shownPrice = [&] {
            auto local =
                BoardDatabase::openFile(folder.databaseFile(), BoardSchema::databasePassword());
            const auto found = MenuItemStore::readMenu(*local, board).find("latte", clock.now());
            return found ? found->price : QStringLiteral("(none)");
        };
        // Both refreshes here must report that they copied something.
        QVERIFY(copy.refresh());
        QCOMPARE(shownPrice(), before);

        // A price change raises the content version, so every board copies it.
        MenuItemStore::save(chain.db(), {{"Latte", item("Latte", "3.80")}});
        QVERIFY(copy.refresh());
        QCOMPARE(shownPrice(), after);
    }

    // A board's copy made by a program before items existed holds no items; its version alone
    // must not keep it that way.
    void aCopyMadeBeforeItemsIsMadeAgain()
    {
        if (!TestServerDatabase::isAvailable())
            QSKIP(TestServerDatabase::unavailableReason());
        TestInstall chain(QStringLiteral("postgresql"));
        MenuItemStore::save(chain.db(), {{QString(), item("Latte", "3.50")}});
        const InstallFolder folder(chain.path(), BrevixConfig::readFrom(chain.path()));
        QVERIFY(OfflineCopy(folder.config().server(), folder, "front").refresh());
        {
            auto local =
                BoardDatabase::openFile(folder.databaseFile(), BoardSchema::databasePassword());
            // Empties the local items and clears the copied layout version, imitating a copy that
            // holds no items.
            local->run("DELETE FROM MenuItems");
            local->run("UPDATE CopiedVersion SET Layout = NULL");
        }
        OfflineCopy upgraded(folder.config().server(), folder, "front");
        QVERIFY(upgraded.refresh());
        auto local =
            BoardDatabase::openFile(folder.databaseFile(), BoardSchema::databasePassword());
        QCOMPARE(MenuItemStore::readAll(*local).size(), 1);
        // Once copied again, a further refresh finds nothing to copy and returns false.
        QVERIFY(!upgraded.refresh());
    }
};

QTEST_MAIN(TestMenuItems)

#include "tst_menuitems.moc"
