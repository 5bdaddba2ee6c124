/*
 * Tests for a slide editor window: the order slides are shown in at start-up, stepping with Next
 * and Previous, the keyboard shortcuts for the commands, and deleting. Each test stores slides
 * through install->addSlide and opens the window with open(). It then drives the controls with
 * click() or key presses and checks three things: the texts the editor shows, the rows left in the
 * table, and the prompts recorded in prompts->messages. An answer for a question must be queued in
 * prompts->answers before the click that asks it.
 */
#include "LimitedTextEdit.h"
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

// Start-up, stepping through the slides, the keys for the commands, and deleting.
class TestSlideNavigation : public SlideManagerFixture
{
    Q_OBJECT

private slots:
    void startUpShowsTheSlidesInNameOrder()
    {
        // Stored out of order and with mixed letter case; the two Bravo rows differ only by speed,
        // so their order after sorting shows which was stored first.
        install->addSlide("delta");
        install->addSlide("Bravo", {{"SlideSpeed", "7"}});
        install->addSlide("alpha");
        install->addSlide("Bravo", {{"SlideSpeed", "9"}});
        QVERIFY(open());
        QVERIFY(window->formLoaded());
        QVERIFY(prompts->messages.isEmpty());
        QCOMPARE(c().SSTab1->currentIndex(), 0);

        // Each entry joins name and speed; slides without a stored SlideSpeed show 5, as the
        // expected list bears out. With four slides, three Next clicks visit the rest.
        QStringList seen{shown("Text1") + shown("Text2")};
        for (int step = 0; step < 3; ++step) {
            click(c().cmdMoveNext);
            seen << shown("Text1") + shown("Text2");
        }
        // Letter case does not count; equal names keep the order they were stored in.
        QCOMPARE(seen, QStringList({"alpha5", "Bravo7", "Bravo9", "delta5"}));
    }

    void aSlideListThatCannotBeReadSavesNothingAndSaysSo()
    {
        // With SlideName renamed, reading the slide list fails at start-up, so any later save has
        // nothing valid to write to.
        install->db().run("ALTER TABLE BoardSlides RENAME COLUMN SlideName TO Name");
        QVERIFY(open());
        click(c().Command1);
        fillNewSlide("Nowhere to go");
        // Start-up stopped before the lists were filled: the values are set as text.
        c().Combo35->setEditText("Green.jpg");
        c().combo(1)->setEditText("24");
        c().combo(3)->setEditText("12");
        // The save must fail with a "Slide Not Saved" prompt and leave the typed name in the
        // editor rather than clearing it.
        click(c().Command3);
        QCOMPARE(prompts->messages.last().title, QString("Slide Not Saved"));
        QCOMPARE(c().Text1->text(), QString("Nowhere to go"));
    }

    void storedTextsLongerThanTheLimitsAreShownAndSavedWhole()
    {
        // Another tool may have written more than the editor lets anyone type.
        const QString name(60, 'n');
        // 60 and 200 + 2 + 150 characters, with a stored CRLF, so both the single-line and the
        // multi-line limits are exceeded.
        const QString body = QString(200, 'b') + "\r\n" + QString(150, 'c');
        install->addSlide(name, {{"Section3HeaderText", "Three"},
                                 {"Section3HeaderFontSize", "20"},
                                 {"Section3HeaderFontName", "DejaVu Sans"},
                                 {"Section3BodyText", body},
                                 {"Section3BodyFontSize", "12"},
                                 {"Section3BodyFontName", "DejaVu Sans"}});
        QVERIFY(open());
        QCOMPARE(c().Text1->text(), name);
        QCOMPARE(c().text("Text18"), body);
        // Saving straight back must write both texts unshortened, which the SELECT below confirms.
        click(c().Command3);
        QCOMPARE(prompts->messages.last().title, QString("Update Complete"));
        QSqlQuery stored = install->db().run("SELECT SlideName, Section3BodyText FROM BoardSlides");
        QVERIFY(stored.next());
        QCOMPARE(stored.value(0).toString(), name);
        QCOMPARE(stored.value(1).toString(), body);
    }

    // Each text field, stored as its own column name, turns up in exactly one box of the editor;
    // the fields with boxes of their own kind have tests of their own.
    void everyFieldIsShownInItsControl()
    {
        // Every plain text column gets its own name as its value, so each value is unique and can
        // be traced to the one box showing it.
        Fields fields;
        for (const QString& column : plainTextFields())
            fields.insert(column, column);
        fields["SlideSpeed"] = "17";
        fields["SlideType"] = "Split Double";
        fields["Section1BodyText"] = "Soup\r\nBread";
        // The check fields are stored as -1 for ticked and 0 for clear, as the checks at the end
        // expect.
        fields["SlideHasDateOnlyDate"] = -1;
        fields["SlideDisplayOnlyDate"] = "2026-12-24";
        fields["ShowDateTime"] = -1;
        fields["ShowCurrentTemp"] = 0;
        install->addSlide("SlideName", fields);
        QVERIFY(open());

        const QHash<QString, QString> texts = editorTexts();
        for (const QString& column : plainTextFields()) {
            const QString value = fields.value(column).toString();
            // keys(value) lists every box whose text equals the value; exactly one means no field
            // is lost or shown twice.
            QCOMPARE(texts.keys(value).size(), 1);
        }
        QCOMPARE(shown("Text2"), QString("17"));
        QCOMPARE(shown("Combo36"), QString("Split Double"));
        // A stored line break is a real line in the box.
        QCOMPARE(c().Text10->toPlainText(), QString("Soup\nBread"));
        QVERIFY(c().Check1->isChecked());
        QCOMPARE(c().DTPicker1->date(), QDate(2026, 12, 24));
        QVERIFY(c().DTPicker1->isEnabled());
        QVERIFY(c().Check2->isChecked());
        QVERIFY(!c().Check3->isChecked());
    }

    void theDatePickerKeepsItsDateForSlidesWithoutOne()
    {
        install->addSlide("A");
        install->addSlide("B",
                          {{"SlideHasDateOnlyDate", -1}, {"SlideDisplayOnlyDate", "2026-07-01"}});
        install->addSlide("C", {{"SlideDisplayOnlyDate", "2030-01-01"}});
        QVERIFY(open());
        QVERIFY(!c().Check1->isChecked());
        // Slide A has no date option, so the picker keeps its start value of today and stays
        // disabled.
        QCOMPARE(c().DTPicker1->date(), today);
        QVERIFY(!c().DTPicker1->isEnabled());

        click(c().cmdMoveNext);
        QVERIFY(c().Check1->isChecked());
        QCOMPARE(c().DTPicker1->date(), QDate(2026, 7, 1));
        QVERIFY(c().DTPicker1->isEnabled());

        // A date stored without the option is not shown: the picker keeps the last one.
        click(c().cmdMoveNext);
        QVERIFY(!c().Check1->isChecked());
        // Slide C stores 2030-01-01 but its option is off, so the picker still shows B's
        // 2026-07-01.
        QCOMPARE(c().DTPicker1->date(), QDate(2026, 7, 1));
        QVERIFY(!c().DTPicker1->isEnabled());
    }

    void anEmptyTableStartsWithAnEmptyEditor()
    {
        QVERIFY(open());
        QVERIFY(window->formLoaded());
        QVERIFY(prompts->messages.isEmpty());
        // On failure the message names the boxes that still hold text.
        QVERIFY2(filledControls().isEmpty(), qPrintable(filledControls().join(", ")));
        QVERIFY(!c().Check1->isChecked() && !c().Check2->isChecked() && !c().Check3->isChecked());
        // No type, so the layout is the one the window was built with.
        QCOMPARE(c().SSTab1->tabText(6), QString("Menu Section 7"));
        QVERIFY(c().SSTab1->isTabEnabled(3));
        QVERIFY(!c().Check2->isHidden());
    }

    void previousFromTheFirstSlideSaysSo()
    {
        install->addSlide("A");
        install->addSlide("B");
        QVERIFY(open());
        // Previous on the first slide gives one information prompt and disables the button, while
        // the slide stays put.
        click(c().cmdMovePrevious);
        QCOMPARE(prompts->messages.size(), 1);
        QCOMPARE(prompts->messages[0].text, QString("You are at the first record."));
        QCOMPARE(prompts->messages[0].title, QString("First Record"));
        QCOMPARE(prompts->messages[0].icon, Prompts::Icon::Information);
        QVERIFY(!c().cmdMovePrevious->isEnabled());
        QCOMPARE(shown("Text1"), QString("A"));

        click(c().cmdMoveNext);
        QCOMPARE(shown("Text1"), QString("B"));
        QVERIFY(c().cmdMovePrevious->isEnabled());
        // After a move, focus is on Text27.
        QVERIFY(hasFocus(c().Text27));
        click(c().cmdMovePrevious);
        QCOMPARE(shown("Text1"), QString("A"));
        // Going back to the first slide by Previous from B raises no second prompt; the count
        // stays at 1.
        QCOMPARE(prompts->messages.size(), 1);
    }

    void nextFromTheLastSlideStaysSilently()
    {
        install->addSlide("A");
        install->addSlide("B", {{"SlideSpeed", "6"}});
        QVERIFY(open());
        click(c().cmdMoveNext);
        c().Text2->setText("40"); // discarded: moving on shows the stored slide again
        // Answers the "Unsaved Changes" question, so the typed speed is dropped before the move is
        // tried.
        prompts->answers.enqueue(Prompts::Answer::No);
        click(c().cmdMoveNext);
        QCOMPARE(shown("Text1"), QString("B"));
        QCOMPARE(shown("Text2"), QString("6"));
        QCOMPARE(messageTitles(), QStringList({"Unsaved Changes"}));
        // At the last slide Next stays enabled and raises no end-of-list prompt, unlike Previous
        // at the first.
        QVERIFY(c().cmdMoveNext->isEnabled());
        click(c().cmdMovePrevious);
        QCOMPARE(shown("Text1"), QString("A"));
    }

    void aSingleSlideIsBothFirstAndLast()
    {
        install->addSlide("Only");
        QVERIFY(open());
        // With one slide, Next is silent while Previous reports the first record, as the next
        // lines check.
        click(c().cmdMoveNext);
        QCOMPARE(shown("Text1"), QString("Only"));
        QVERIFY(prompts->messages.isEmpty());
        QVERIFY(c().cmdMoveNext->isEnabled());
        click(c().cmdMovePrevious);
        QCOMPARE(messageTexts(), QStringList({"You are at the first record."}));
        QVERIFY(!c().cmdMovePrevious->isEnabled());
        QCOMPARE(shown("Text1"), QString("Only"));
    }

    void navigatingAnEmptyTableDoesNothing()
    {
        QVERIFY(open());
        click(c().cmdMoveNext);
        click(c().cmdMovePrevious);
        click(c().cmdMoveNext);
        QVERIFY(prompts->messages.isEmpty());
        QVERIFY(shown("Text1").isEmpty());
        // On an empty table Next ends disabled and no prompt is raised.
        QVERIFY(!c().cmdMoveNext->isEnabled());
    }

    void anEmptyTableTakesNoSaveOrDelete()
    {
        QVERIFY(open());
        click(c().cmdMoveNext);
        QVERIFY(!c().cmdMoveNext->isEnabled());
        fillNewSlide("Typed without a slide");
        // Saving with no slide stored writes nothing and says nothing, but re-enables both move
        // buttons and Delete.
        click(c().Command3);
        QVERIFY(prompts->messages.isEmpty());
        QVERIFY(storedNames().isEmpty());
        QVERIFY(c().cmdMoveNext->isEnabled() && c().cmdMovePrevious->isEnabled());
        QVERIFY(c().Command2->isEnabled());

        // Only the delete question appears: with no slide there is no "deleted" message, even
        // after Yes.
        prompts->answers.enqueue(Prompts::Answer::Yes);
        click(c().Command2);
        QCOMPARE(messageTexts(),
                 QStringList({"Are you sure you want to delete this Slide record?"}));

        // "New Slide" and "Cancel" leave nothing behind, as there is no slide to go back to.
        click(c().Command1);
        c().Text1->setText("Draft");
        prompts->answers.enqueue(Prompts::Answer::No);
        // The second click of Command1, now labelled Cancel, asks once; even with No queued, the
        // draft is cleared and the label returns. That makes two prompts with the delete question.
        click(c().Command1);
        QCOMPARE(c().Command1->text(), QString("New Slide"));
        QVERIFY2(filledControls().isEmpty(), qPrintable(filledControls().join(", ")));
        QCOMPARE(prompts->messages.size(), 2);
    }

    void theKeyboardReachesTheCommands_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        // For the move rows the result is the slide they start from, not the one expected after
        // the key.
        QTest::addColumn<QString>("result");
        const int ctrl = int(Qt::ControlModifier);
        QTest::newRow("Ctrl+S updates the slide") << int(Qt::Key_S) << ctrl << "saved";
        QTest::newRow("Ctrl+N starts a new slide") << int(Qt::Key_N) << ctrl << "new";
        QTest::newRow("Page Down shows the next slide")
            << int(Qt::Key_PageDown) << int(Qt::NoModifier) << "B";
        QTest::newRow("Page Up shows the previous slide")
            << int(Qt::Key_PageUp) << int(Qt::NoModifier) << "A";
        QTest::newRow("Ctrl+F goes to the list's filter") << int(Qt::Key_F) << ctrl << "filter";
    }

    void theKeyboardReachesTheCommands()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, result);
        install->addSlide("A");
        install->addSlide("B");
        install->addSlide("C");
        QVERIFY(open());
        // Starting on B, the middle slide, lets Page Up and Page Down both have a slide to reach.
        click(c().cmdMoveNext);
        c().Text3->setText("Typed");
        QVERIFY(focusOn(c().Text3));
        // Used by the move keys, whose Unsaved Changes question drops the typed text; the save and
        // filter rows ask nothing.
        prompts->answers.enqueue(Prompts::Answer::No); // leaving drops the typed text
        QTest::keyClick(c().Text3, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        if (result == "saved")
            QCOMPARE(stored(2, "CompanyNameHeaderText").toString(), QString("Typed"));
        else if (result == "new")
            QCOMPARE(c().Command1->text(), QString("Cancel"));
        else if (result == "filter")
            QVERIFY(hasFocus(window->txtFilter));
        else
            QCOMPARE(shown("Text1"), result == "B" ? QString("C") : QString("A"));
    }

    void deleteWithoutANameAsksNothing()
    {
        install->addSlide("A");
        QVERIFY(open());
        // With the name box empty, Delete reports there is nothing to delete, with only an Ok
        // button and no question.
        c().Text1->clear();
        click(c().Command2);
        QCOMPARE(prompts->messages.size(), 1);
        QCOMPARE(prompts->messages[0].text, QString("No Record to Delete."));
        QCOMPARE(prompts->messages[0].title, QString("No Record To Delete"));
        QCOMPARE(prompts->messages[0].icon, Prompts::Icon::None);
        QCOMPARE(prompts->messages[0].buttons, Prompts::Buttons::Ok);
        QCOMPARE(storedNames(), QStringList{"A"});
        QVERIFY(hasFocus(c().Text27));
    }

    void answeringNoDeletesNothing()
    {
        install->addSlide("A");
        QVERIFY(open());
        // No leaves both the table and the editor on slide A.
        prompts->answers.enqueue(Prompts::Answer::No);
        click(c().Command2);
        QCOMPARE(prompts->messages.size(), 1);
        QCOMPARE(prompts->messages[0].text,
                 QString("Are you sure you want to delete this Slide record?"));
        QCOMPARE(prompts->messages[0].title, QString("Delete?"));
        QCOMPARE(prompts->messages[0].icon, Prompts::Icon::Question);
        QCOMPARE(prompts->messages[0].buttons, Prompts::Buttons::YesNo);
        QCOMPARE(storedNames(), QStringList{"A"});
        QCOMPARE(shown("Text1"), QString("A"));
    }

    void deletingShowsTheFollowingSlide_data()
    {
        QTest::addColumn<int>("steps");
        QTest::addColumn<QString>("deleted");
        // steps counts the Next clicks from the first slide before deleting.
        QTest::addColumn<QString>("shownAfter");
        QTest::newRow("the first slide is followed by the second") << 0 << "A"
                                                                   << "B";
        QTest::newRow("a middle slide is followed by the next") << 1 << "B"
                                                                << "C";
        QTest::newRow("the last slide is followed by the one before it") << 2 << "C"
                                                                         << "B";
    }

    void deletingShowsTheFollowingSlide()
    {
        QFETCH(int, steps);
        QFETCH(QString, deleted);
        QFETCH(QString, shownAfter);
        for (const char* name : {"A", "B", "C"})
            install->addSlide(name, {{"SlideSpeed", QString::number(name[0] - 'A' + 10)}});
        QVERIFY(open());
        for (int i = 0; i < steps; ++i)
            click(c().cmdMoveNext);
        QCOMPARE(shown("Text1"), deleted);
        prompts->answers.enqueue(Prompts::Answer::Yes);
        click(c().Command2);
        QCOMPARE(messageTexts(), QStringList({"Are you sure you want to delete this Slide record?",
                                              "The Slide record was deleted."}));
        QCOMPARE(prompts->messages[1].title, QString("Deleted"));
        QCOMPARE(prompts->messages[1].icon, Prompts::Icon::Information);
        QCOMPARE(shown("Text1"), shownAfter);
        // For shownAfter "B" this is 'B' - 'A' + 10 = 11, so the whole following slide is loaded,
        // not just its name.
        QCOMPARE(shown("Text2"), QString::number(shownAfter[0].unicode() - 'A' + 10));
        QStringList remaining{"A", "B", "C"};
        // storedNames keeps name order, so removing the deleted name gives the expected list, e.g.
        // "A", "C" after deleting B.
        remaining.removeOne(deleted);
        QCOMPARE(storedNames(), remaining);
        QCOMPARE(c().Command1->text(), QString("New Slide"));
    }

    void deletingTheOnlySlideEmptiesTheEditor()
    {
        // A type and section 7 fields are set so the editor has more than the name to clear once
        // the only slide is gone.
        install->addSlide("Only", {{"SlideType", "Split Double"},
                                   {"Section7HeaderText", "Footer"},
                                   {"Section7HeaderFontSize", "12"}});
        QVERIFY(open());
        prompts->answers.enqueue(Prompts::Answer::Yes);
        click(c().Command2);
        QCOMPARE(messageTexts(), QStringList({"Are you sure you want to delete this Slide record?",
                                              "The Slide record was deleted."}));
        QVERIFY(storedNames().isEmpty());
        QVERIFY2(filledControls().isEmpty(), qPrintable(filledControls().join(", ")));
        QCOMPARE(c().Command1->text(), QString("New Slide"));
        QVERIFY(hasFocus(c().Text27));

        // With the editor empty, Delete again reports no record, making three prompts: question,
        // deleted and this one.
        click(c().Command2);
        QCOMPARE(prompts->messages.last().text, QString("No Record to Delete."));
        QCOMPARE(prompts->messages.size(), 3);
    }
};

// QTEST_MAIN builds the application and runs each private slot; the moc include is needed because
// the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestSlideNavigation)
#include "tst_slidenavigation.moc"
