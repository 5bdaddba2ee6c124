/*
 * Checks saving from the slide editor. "Update" (Command3) writes each control into its column of
 * BoardSlides. "New Slide" (Command1) turns into "Cancel" and adds a row at the end of the open
 * list. A blank required field, an unusable showing window, a database trigger or an unreachable
 * server refuses the save and leaves both the stored row and the typed text as they were. Each
 * test adds slides through install, opens the window, types into controls reached through c(), and
 * clicks. It then checks the messages recorded by prompts, the focused control and values read
 * back with stored(). The two server tests replace install with a PostgreSQL one and skip when no
 * server is available.
 */
#include "BoardHeartbeats.h"
#include "LimitedTextEdit.h"
#include "LogCapture.h"
#include "SlideManagerFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

// "Update" and "New Slide": what is written, what is refused, the showing window and the boards.
class TestSlideSaving : public SlideManagerFixture
{
    Q_OBJECT

    // Picks a name from the board picker's list as the mouse would.
    void pickBoard(const QString& name)
    {
        QComboBox* picker = c().cboBoardPicker;
        // The click is aimed at the item's rectangle in the shown list, so the popup must be open
        // and its window exposed before the rectangle is taken.
        picker->showPopup();
        QAbstractItemView* list = picker->view();
        QVERIFY(QTest::qWaitForWindowExposed(list->window()));
        const QRect item = list->visualRect(picker->model()->index(picker->findText(name), 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
    }

private slots:
    // Every box shows a field; whatever is typed over it is written back into that field.
    void updateWritesEveryControlIntoItsField()
    {
        Fields fields{{"SlideType", "Split Double"}, {"SlideDisplayOnlyDate", "2025-12-24"}};
        // Each plain text column is stored holding its own name, so the box that shows a column
        // can be found by its text.
        for (const QString& column : plainTextFields())
            fields.insert(column, column);
        const qint64 id = install->addSlide("SlideName", fields);
        QVERIFY(open());
        // editorTexts maps each control name to its shown text. A control whose text is a column
        // name is the control for that column.
        const QHash<QString, QString> texts = editorTexts();
        c().Check2->setChecked(true);
        for (auto it = texts.begin(); it != texts.end(); ++it)
            if (fields.contains(it.value()))
                c().setText(it.key(), "New " + it.value());
        c().Text2->setText("45");
        c().Text10->setPlainText("Soup\nBread"); // as typed: the box's own line break
        // Clicking near the left edge hits the box itself and ticks the date option.
        QTest::mouseClick(c().Check1, Qt::LeftButton, {}, QPoint(4, c().Check1->height() / 2));
        c().DTPicker1->setDate(QDate(2026, 5, 1));
        click(c().Command3);

        QCOMPARE(messageTexts(), QStringList({"Your record has been updated. Changes will update "
                                              "on the board once the timer cycle is complete."}));
        QCOMPARE(prompts->messages[0].title, QString("Update Complete"));
        QCOMPARE(prompts->messages[0].icon, Prompts::Icon::Information);
        QVERIFY(hasFocus(c().Text27));
        for (const QString& column : plainTextFields()) {
            // The box's own line break is stored as CR LF, so "Soup\nBread" comes back as
            // "Soup\r\nBread".
            const QString expected =
                column == "Section1BodyText" ? QString("Soup\r\nBread") : "New " + column;
            QCOMPARE(stored(id, column).toString(), expected);
        }
        QCOMPARE(stored(id, "SlideSpeed").toString(), QString("45"));
        QCOMPARE(stored(id, "SlideType").toString(), QString("Split Double"));
        // Ticked boxes are stored as -1 and unticked as 0. Check1 gives SlideHasDateOnlyDate,
        // Check2 gives ShowDateTime, and the untouched temperature box gives ShowCurrentTemp 0.
        QCOMPARE(stored(id, "SlideHasDateOnlyDate").toInt(), -1);
        QCOMPARE(stored(id, "SlideDisplayOnlyDate").toString(), QString("2026-05-01"));
        QCOMPARE(stored(id, "ShowDateTime").toInt(), -1);
        QCOMPARE(stored(id, "ShowCurrentTemp").toInt(), 0);
        QCOMPARE(c().Command1->text(), QString("New Slide"));
        // An update changes the shown row and never adds another.
        QCOMPARE(storedNames().size(), 1);
    }

    void savingWithoutTheDateOptionKeepsTheStoredDate()
    {
        const qint64 id = install->addSlide(
            "A", {{"SlideHasDateOnlyDate", -1}, {"SlideDisplayOnlyDate", "2025-12-24"}});
        QVERIFY(open());
        // With the date option unticked, only the flag drops to 0. The picker's new date is not
        // written, so the stored date survives.
        c().Check1->setChecked(false);
        c().DTPicker1->setDate(QDate(2026, 5, 1));
        click(c().Command3);
        QCOMPARE(prompts->messages.size(), 1);
        QCOMPARE(stored(id, "SlideHasDateOnlyDate").toInt(), 0);
        QCOMPARE(stored(id, "SlideDisplayOnlyDate").toString(), QString("2025-12-24"));
    }

    void aNewSlideIsAddedAtTheEndOfTheList()
    {
        install->addSlide("Beans");
        install->addSlide("Omelette");
        QVERIFY(open());
        click(c().Command1);
        // While a new slide is entered, Command1 serves as Cancel.
        QCOMPARE(c().Command1->text(), QString("Cancel"));
        QCOMPARE(c().Command1->toolTip(), QString("Click here to cancel"));
        // Blank but for the line and the type, which a new slide starts with.
        QCOMPARE(filledControls(), QStringList({"Combo33: True", "Combo34: 3", "Combo36: Single"}));
        QVERIFY(!c().Check1->isChecked() && !c().Check2->isChecked() && !c().Check3->isChecked());
        // The date picker starts at today.
        QCOMPARE(c().DTPicker1->date(), today);
        // Deleting and moving stay off until the new slide is saved or cancelled.
        QVERIFY(!c().Command2->isEnabled());
        QVERIFY(!c().cmdMovePrevious->isEnabled());
        QVERIFY(!c().cmdMoveNext->isEnabled());
        QCOMPARE(c().SSTab1->currentIndex(), 0);
        QVERIFY(hasFocus(c().Text1));
        // Nothing is written until "Update".
        QCOMPARE(storedNames().size(), 2);

        fillNewSlide("Apple pie");
        click(c().Command3);
        QCOMPARE(messageTexts(), QStringList({"Your record has been added to the database."}));
        QCOMPARE(prompts->messages[0].title, QString("Added"));
        QCOMPARE(c().Command1->text(), QString("New Slide"));
        QCOMPARE(c().Command1->toolTip(), QString("Click here to add a new record"));
        QVERIFY(c().Command2->isEnabled());
        QVERIFY(c().cmdMovePrevious->isEnabled() && c().cmdMoveNext->isEnabled());
        QVERIFY(hasFocus(c().Text27));
        QCOMPARE(shown("Text1"), QString("Apple pie"));
        QCOMPARE(storedNames(), QStringList({"Beans", "Omelette", "Apple pie"}));

        // Columns the test did not fill get the new slide's starting values: speed 8, a visible
        // line of thickness 3, type Single and ShowDateTime 0. The colour is checked as the number
        // stored.
        QSqlQuery row = install->db().run("SELECT SlideSpeed, SlideFontColor, SlideLineVisible, "
                                          "SlideLineThickness, SlideType, ShowDateTime FROM "
                                          "BoardSlides WHERE SlideName = 'Apple pie'");
        QVERIFY(row.next());
        QCOMPARE(row.value(0).toString(), QString("8"));
        QCOMPARE(row.value(1).toString(), QString("1971210"));
        QCOMPARE(row.value(2).toString(), QString("True"));
        QCOMPARE(row.value(3).toString(), QString("3"));
        QCOMPARE(row.value(4).toString(), QString("Single"));
        QCOMPARE(row.value(5).toInt(), 0);

        // The new slide joined the open list at its end, though its name sorts first.
        click(c().cmdMoveNext);
        QCOMPARE(shown("Text1"), QString("Apple pie"));
        click(c().cmdMovePrevious);
        QCOMPARE(shown("Text1"), QString("Omelette"));
        // Moving between slides shows no message, so only the "Added" one was recorded.
        QCOMPARE(prompts->messages.size(), 1);
    }

    void cancellingANewSlideShowsTheSlideBefore()
    {
        install->addSlide("A");
        install->addSlide("B", {{"SlideType", "Split Double"},
                                {"ShowCurrentTemp", -1},
                                {"Section4HeaderFontSize", "14"},
                                {"Section4BodyFontSize", "10"},
                                {"Section7HeaderFontSize", "12"}});
        QVERIFY(open());
        // Moving to B gives the cancel a slide other than the first to return to.
        click(c().cmdMoveNext);
        click(c().Command1);
        c().Text1->setText("Draft");
        // Answers are used in queue order. "No" to the "Unsaved Changes" prompt throws the draft
        // away.
        prompts->answers.enqueue(Prompts::Answer::No);
        click(c().Command1);
        QCOMPARE(c().Command1->text(), QString("New Slide"));
        QCOMPARE(c().Command1->toolTip(), QString("Click here to add a new Slide"));
        QCOMPARE(shown("Text1"), QString("B"));
        // B's own values come back, down to its type and ticked temperature box.
        QCOMPARE(shown("Combo36"), QString("Split Double"));
        QVERIFY(c().Check3->isChecked());
        QVERIFY(c().Command2->isEnabled());
        QVERIFY(c().cmdMovePrevious->isEnabled() && c().cmdMoveNext->isEnabled());
        QVERIFY(hasFocus(c().Text27));
        QCOMPARE(storedNames(), QStringList({"A", "B"}));
        QCOMPARE(messageTitles(), QStringList({"Unsaved Changes"}));
    }

    void aGapIsReportedAndNothingWritten_data()
    {
        // Each row sets one control and expects the message, the tab switched to and the control
        // focused. A header or footer that has text but lacks its font size sends focus to the
        // missing size combo.
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("focus");
        QTest::newRow("a blank slide speed") << "Text2"
                                             << ""
                                             << "The Slide Speed field is blank." << 5 << "Text2";
        QTest::newRow("a section 3 header without its fonts")
            << "Text16"
            << "Soups"
            << "Menu Section 3 Header Font Size has not been set." << 2 << "Combo14";
        QTest::newRow("a footer text without its font on a single slide")
            << "Text13"
            << "Open"
            << "Menu section 7 Header Font Size has not been set." << 6 << "Combo31";
    }

    void aGapIsReportedAndNothingWritten()
    {
        QFETCH(QString, control);
        QFETCH(QString, text);
        QFETCH(QString, message);
        QFETCH(int, tab);
        QFETCH(QString, focus);
        const qint64 id = install->addSlide("A");
        QVERIFY(open());
        // Starting on tab 5 means rows that expect another tab prove the tab was moved. The blank
        // speed row expects tab 5 to stay.
        c().SSTab1->setCurrentIndex(5);
        c().setText(control, text);
        // A valid edit that must not reach the database when the check fails, yet must stay in its
        // box.
        c().Text3->setText("Changed header");
        click(c().Command3);
        QCOMPARE(messageTexts(), QStringList{message});
        QCOMPARE(prompts->messages[0].icon, Prompts::Icon::Information);
        QCOMPARE(c().SSTab1->currentIndex(), tab);
        QVERIFY(hasFocus(c().control(focus)));
        // The stored header still holds the value it had before the edit.
        QCOMPARE(stored(id, "CompanyNameHeaderText").toString(), QString("Header A"));
        QCOMPARE(shown("Text3"), QString("Changed header"));
    }

    void theStoredWindowIsShownInItsBoxes_data()
    {
        // Each row stores a window for slide B and expects the text in the from and until boxes,
        // the ticked days as a seven-character mask, and the words under them.
        QTest::addColumn<Fields>("fields");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("until");
        QTest::addColumn<QString>("weekdays");
        QTest::addColumn<QString>("words");
        // An end before the start runs into the next day. "0000011" ticks only the last two days.
        QTest::newRow("weekend nights") << Fields{{"SlideStartTime", "22:00"},
                                                  {"SlideEndTime", "02:00"},
                                                  {"SlideWeekdays", "0000011"}}
                                        << "22:00"
                                        << "02:00"
                                        << "0000011"
                                        << "Shows: Sat and Sun 22:00–02:00 (ends the next day)";
        // With no window, the boxes are empty and all seven days are ticked.
        QTest::newRow("no window") << Fields{} << ""
                                   << ""
                                   << "1111111"
                                   << "Shows: Every day";
        // An unreadable start makes the whole window read as always, so the stored weekdays are
        // dropped as well.
        QTest::newRow("a window written elsewhere that cannot be read shows as always")
            << Fields{{"SlideStartTime", "7 am"}, {"SlideWeekdays", "0000011"}} << ""
            << ""
            << "1111111"
            << "Shows: Every day";
    }

    void theStoredWindowIsShownInItsBoxes()
    {
        QFETCH(Fields, fields);
        QFETCH(QString, from);
        QFETCH(QString, until);
        QFETCH(QString, weekdays);
        QFETCH(QString, words);
        // Slide A has its own window, so moving to B must replace the boxes' contents rather than
        // leave A's.
        install->addSlide("A", {{"SlideStartTime", "06:00"}, {"SlideWeekdays", "1000000"}});
        install->addSlide("B", fields);
        QVERIFY(open());
        click(c().cmdMoveNext);
        QCOMPARE(c().txtShowFrom->text(), from);
        QCOMPARE(c().txtShowUntil->text(), until);
        QCOMPARE(c().weekdaysText(), weekdays);
        QCOMPARE(c().lblShowTimes->text(), words);
    }

    void aTypedWindowIsSavedAndReadBack()
    {
        const qint64 id = install->addSlide("A");
        install->addSlide("B", {{"SlideStartTime", "12:00"}});
        QVERIFY(open());
        QTest::keyClicks(c().txtShowFrom, "6:00");
        // The box does not take the stray x, so it holds "11:00".
        QTest::keyClicks(c().txtShowUntil, "11:0x0");
        // Unticking the sixth and seventh boxes leaves "1111100", which the label calls Weekdays.
        QTest::mouseClick(c().chkShowOn[5], Qt::LeftButton, {},
                          QPoint(4, c().chkShowOn[5]->height() / 2));
        c().chkShowOn[6]->setChecked(false);
        // "6:00" typed shows as "06:00" in the label before any save.
        QCOMPARE(c().lblShowTimes->text(), QString("Shows: Weekdays 06:00–11:00"));
        click(c().Command3);
        QCOMPARE(prompts->messages.last().title, QString("Update Complete"));
        QCOMPARE(stored(id, "SlideStartTime").toString(), QString("06:00"));
        QCOMPARE(stored(id, "SlideEndTime").toString(), QString("11:00"));
        QCOMPARE(stored(id, "SlideWeekdays").toString(), QString("1111100"));

        // Moving to B and back proves the boxes are reloaded from the database, not left as typed.
        click(c().cmdMoveNext);
        QCOMPARE(c().txtShowFrom->text(), QString("12:00"));
        click(c().cmdMovePrevious);
        QCOMPARE(c().txtShowFrom->text(), QString("06:00"));
        QCOMPARE(c().txtShowUntil->text(), QString("11:00"));
        QCOMPARE(c().weekdaysText(), QString("1111100"));

        // A new slide starts without a window, every day ticked, and is stored so.
        click(c().Command1);
        QCOMPARE(c().txtShowFrom->text(), QString());
        QCOMPARE(c().weekdaysText(), QString("1111111"));
        fillNewSlide("C");
        click(c().Command3);
        QCOMPARE(prompts->messages.last().title, QString("Added"));
        QSqlQuery added = install->db().run("SELECT SlideStartTime, SlideEndTime, SlideWeekdays "
                                            "FROM BoardSlides WHERE SlideName = 'C'");
        QVERIFY(added.next());
        // A new slide stores all three columns empty, which reads as showing at all times.
        for (int column = 0; column < 3; ++column)
            QVERIFY(added.value(column).toString().isEmpty());
    }

    void anUnusableWindowIsRefusedAndNothingWritten_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("until");
        // untickedDays unticks that many boxes from the first. 7 unticks every day.
        QTest::addColumn<int>("untickedDays");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("focus");
        QTest::newRow("a start equal to the end") << "10:00"
                                                  << "10:00" << 0 << "Show Times Are The Same"
                                                  << "txtShowUntil";
        QTest::newRow("no day ticked") << ""
                                       << "" << 7 << "No Show Day"
                                       << "chkShowOnMon";
        QTest::newRow("a time left unfinished") << "06:"
                                                << "" << 0 << "Show From - Input Error"
                                                << "txtShowFrom";
    }

    void anUnusableWindowIsRefusedAndNothingWritten()
    {
        QFETCH(QString, from);
        QFETCH(QString, until);
        QFETCH(int, untickedDays);
        QFETCH(QString, title);
        QFETCH(QString, focus);
        const qint64 id = install->addSlide("A", {{"SlideStartTime", "08:00"}});
        QVERIFY(open());
        // The stored 08:00 is cleared first, so the typed text replaces it rather than adding to
        // it.
        c().txtShowFrom->clear();
        QTest::keyClicks(c().txtShowFrom, from);
        QTest::keyClicks(c().txtShowUntil, until);
        for (int day = 0; day < untickedDays; ++day)
            c().chkShowOn[day]->setChecked(false);
        // The label already warns, before "Update" is clicked.
        QVERIFY(c().lblShowTimes->text().startsWith("Cannot be saved: "));
        click(c().Command3);
        QCOMPARE(prompts->messages.size(), 1);
        QCOMPARE(prompts->messages[0].title, title);
        QCOMPARE(prompts->messages[0].icon, Prompts::Icon::Information);
        QVERIFY(hasFocus(c().control(focus)));
        // The stored start is still 08:00 after the refusal.
        QCOMPARE(stored(id, "SlideStartTime").toString(), QString("08:00"));
    }

    void theBoardsAreSavedAndReadBack_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        // Blanks are trimmed, empty names dropped and the rest joined with ", ", so " front ,,
        // Drive Thru ," is kept as "front, Drive Thru".
        QTest::newRow("names tidied") << " front ,, Drive Thru ,"
                                      << "front, Drive Thru";
        QTest::newRow("empty for every board") << ""
                                               << "";
    }

    void theBoardsAreSavedAndReadBack()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        const qint64 id = install->addSlide("A", {{"SlideBoards", "Back,Side"}});
        install->addSlide("B");
        QVERIFY(open());
        // Stored text is shown as it is, without the spacing a save would add.
        QCOMPARE(c().txtSlideBoards->text(), QString("Back,Side"));
        // A file knows no boards: the box is typed only.
        QVERIFY(!c().cboBoardPicker->isEnabled());
        QVERIFY(!window->hasUnsavedChanges());
        c().txtSlideBoards->clear();
        QTest::keyClicks(c().txtSlideBoards, typed);
        // Typing into the boards box counts as an unsaved change.
        QVERIFY(window->hasUnsavedChanges());
        click(c().Command3);
        QCOMPARE(prompts->messages.last().title, QString("Update Complete"));
        QCOMPARE(stored(id, "SlideBoards").toString(), kept);

        click(c().cmdMoveNext);
        // B has no boards, so the move must clear the box.
        QCOMPARE(c().txtSlideBoards->text(), QString());
        click(c().cmdMovePrevious);
        QCOMPARE(c().txtSlideBoards->text(), kept);
        QVERIFY(!window->hasUnsavedChanges());
    }

    void aServersBoardsArePickedIntoTheBox()
    {
        if (!TestServerDatabase::isAvailable())
            QSKIP(TestServerDatabase::unavailableReason());
        // The rest of the test runs against a PostgreSQL install.
        install = std::make_unique<TestInstall>(QStringLiteral("postgresql"));
        const QDateTime seen = QDateTime(today, QTime(9, 0), Qt::UTC);
        // Boards that sent a heartbeat are what the picker lists, sorted by name, so "Drive Thru"
        // comes before "Front".
        BoardHeartbeats::record(install->db(), {"Front", "pc-1", "1.0", seen, "A"});
        BoardHeartbeats::record(install->db(), {"Drive Thru", "pc-2", "1.0", seen, "A"});
        const qint64 id = install->addSlide("A", {{"SlideBoards", "front"}});
        QVERIFY(open());
        QCOMPARE(itemsOf(c().cboBoardPicker), QStringList({"Drive Thru", "Front"}));
        pickBoard("Drive Thru");
        // A name already there, in any case, is not added twice.
        pickBoard("Front");
        // "Drive Thru" is added after ", ". "Front" matches the typed "front" regardless of case,
        // so it is skipped. After each pick the picker goes back to no selection.
        QCOMPARE(c().txtSlideBoards->text(), QString("front, Drive Thru"));
        QCOMPARE(c().cboBoardPicker->currentIndex(), -1);
        click(c().Command3);
        QCOMPARE(stored(id, "SlideBoards").toString(), QString("front, Drive Thru"));
    }

    void aBlankColourOpensTheColourDialog()
    {
        const qint64 id = install->addSlide("A");
        QVERIFY(open());
        c().Text4->clear();
        // The cleared colour box shows a white background.
        QCOMPARE(c().Text4->palette().color(QPalette::Base), QColor(Qt::white));
        // The dialog's answer is queued before the save asks for it.
        prompts->colors.enqueue(QColor(0, 0, 255));
        click(c().Command3);
        QCOMPARE(messageTexts(), QStringList({"The Slide Font Color field is blank."}));
        QCOMPARE(prompts->colorRequests.size(), 1);
        // The picked QColor(0, 0, 255) is shown as 65536 × 255 = 16711680.
        QCOMPARE(shown("Text4"), QString::number(65536 * 255));
        // The save ends with the dialog; the next "Update" writes.
        QCOMPARE(stored(id, "SlideFontColor").toString(), QString("16777215"));
        click(c().Command3);
        QCOMPARE(stored(id, "SlideFontColor").toString(), QString::number(65536 * 255));
    }

    void aRefusedWriteKeepsEverythingForAnotherTry_data()
    {
        QTest::addColumn<bool>("newSlide");
        QTest::newRow("an update of the shown slide") << false;
        QTest::newRow("a new slide") << true;
    }

    void aRefusedWriteKeepsEverythingForAnotherTry()
    {
        QFETCH(bool, newSlide);
        const qint64 id = install->addSlide("A");
        QVERIFY(open());
        // A new slide "B" is filled in, or else A's header is changed.
        if (newSlide) {
            click(c().Command1);
            fillNewSlide("B");
        } else {
            c().Text3->setText("Changed header");
        }
        // The mode and every control's text are kept to prove the refused save changes neither.
        const QString mode = c().Command1->text();
        const QHash<QString, QString> entered = editorTexts();
        // These triggers abort every UPDATE and INSERT on BoardSlides with the message 'locked',
        // so both the update path and the insert path fail in the database.
        const char* const refusals[] = {"refuseUpdate BEFORE UPDATE", "refuseInsert BEFORE INSERT"};
        for (const char* refusal : refusals)
            install->db().run(QStringLiteral("CREATE TRIGGER %1 ON BoardSlides BEGIN SELECT "
                                             "RAISE(ABORT, 'locked'); END")
                                  .arg(QLatin1String(refusal)));

        LogCapture log;
        click(c().Command3);
        QCOMPARE(prompts->messages.size(), 1);
        QCOMPARE(prompts->messages[0].title, QString("Slide Not Saved"));
        // Exactly one line in the database log category names the slide, "database failure" and
        // the trigger's message.
        const QStringList logged = log.linesOf("brevix.db");
        QCOMPARE(logged.size(), 1);
        QVERIFY2(logged[0].contains(QString("slide %1 was not saved").arg(newSlide ? "B" : "A")) &&
                     logged[0].contains("database failure") && logged[0].contains("locked"),
                 qPrintable(logged[0]));
        QCOMPARE(prompts->messages[0].icon, Prompts::Icon::Critical);
        QVERIFY2(prompts->messages[0].text.contains("not saved"),
                 qPrintable(prompts->messages[0].text));
        QCOMPARE(c().Command1->text(), mode);
        QCOMPARE(editorTexts(), entered);
        QCOMPARE(storedNames(), QStringList{"A"});
        QCOMPARE(stored(id, "CompanyNameHeaderText").toString(), QString("Header A"));

        // With the triggers dropped, the same click saves without anything being typed again.
        install->db().run("DROP TRIGGER refuseUpdate");
        install->db().run("DROP TRIGGER refuseInsert");
        click(c().Command3);
        QCOMPARE(prompts->messages.size(), 2);
        QCOMPARE(prompts->messages[1].title, QString(newSlide ? "Added" : "Update Complete"));
        QCOMPARE(c().Command1->text(), QString("New Slide"));
        if (newSlide) {
            QCOMPARE(storedNames(), QStringList({"A", "B"}));
        } else {
            QCOMPARE(storedNames(), QStringList{"A"});
            QCOMPARE(stored(id, "CompanyNameHeaderText").toString(), QString("Changed header"));
        }
    }

    // The server restarted and is not back yet: the save is refused as a locked one is, and the
    // next "Update" once it is back writes without a restart of the program.
    void aSaveWhileTheServerIsAwayKeepsTheEditForTheNextTry()
    {
        if (!TestServerDatabase::isAvailable())
            QSKIP(TestServerDatabase::unavailableReason());
        install = std::make_unique<TestInstall>(QStringLiteral("postgresql"));
        const qint64 id = install->addSlide("A");
        QVERIFY(open());
        c().Text3->setText("Changed header");
        const QHash<QString, QString> entered = editorTexts();
        // The database name comes from the install's server configuration.
        const QString name = install->folder().config().server().name;
        const auto allow = [&](const char* allowed) {
            TestServerDatabase::administer(
                QStringLiteral("ALTER DATABASE %1 ALLOW_CONNECTIONS %2").arg(name, allowed));
        };
        // New connections are refused and every other session on the database is ended, so the
        // window's connection is gone when it tries to save.
        allow("false");
        TestServerDatabase::administer(QStringLiteral("SELECT pg_terminate_backend(pid) FROM "
                                                      "pg_stat_activity WHERE datname = '%1' "
                                                      "AND pid <> pg_backend_pid()")
                                           .arg(name));

        click(c().Command3);
        QCOMPARE(messageTitles(), QStringList{"Slide Not Saved"});
        QVERIFY2(prompts->messages[0].text.contains("server cannot be reached"),
                 qPrintable(prompts->messages[0].text));
        // The edit is still in the controls for the next try.
        QCOMPARE(editorTexts(), entered);

        // With connections allowed again, the same "Update" reconnects and writes.
        allow("true");
        click(c().Command3);
        QCOMPARE(messageTitles(), QStringList({"Slide Not Saved", "Update Complete"}));
        QCOMPARE(stored(id, "CompanyNameHeaderText").toString(), QString("Changed header"));
    }
};

QTEST_MAIN(TestSlideSaving)
#include "tst_slidesaving.moc"
