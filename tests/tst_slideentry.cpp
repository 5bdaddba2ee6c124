/*
 * Drives the slide manager's editor as a person would, through SlideManagerFixture. Each test
 * first stores slides with install->addSlide and then calls open(). It reaches the editor's
 * controls through c(), steps focus with focusOn and moveFocusTo, and reads what the scripted
 * prompts recorded or handed out. The tests cover the fixed contents of the choice lists, how the
 * slide type lays out the tabs and labels, and the refusal of typing in every combo box. They also
 * cover the checks run on leaving a box (speed range, trimming, trailing line break, length limit)
 * and how the footer options interact with the footer text and font. The colour dialog and the
 * date picker come last.
 */
#include "LimitedTextEdit.h"
#include "SlideManagerFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

// The editor as it is typed into: choice lists, the slide type's layout, the rules on leaving a
// box, the footer options, the colour and the date.
class TestSlideEntry : public SlideManagerFixture
{
    Q_OBJECT

private slots:
    void theChoiceListsOfferTheirFixedValues()
    {
        install->addSlide("A");
        QVERIFY(open());
        // The expected size list is a blank entry followed by 10 through 70: 1 + 61 = 62 items.
        QStringList sizes{""};
        for (int size = 10; size <= 70; ++size)
            sizes << QString::number(size);
        QCOMPARE(sizes.size(), 62);

        // Combo 2 is taken as the reference font list, which every other font box must equal.
        const QStringList fonts = itemsOf(c().combo(2));
        QVERIFY(!fonts.isEmpty());
        QStringList sorted = fonts;
        // The families must already be in case-insensitive order, so mixed-case names are checked
        // against an alphabetical order that ignores case.
        std::sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) {
            return a.compare(b, Qt::CaseInsensitive) < 0;
        });
        QCOMPARE(fonts, sorted);
        QCOMPARE(QSet<QString>(fonts.begin(), fonts.end()).size(), fonts.size());
        const QStringList installed = QFontDatabase::families();
        // Every offered family must be one the font database reports as installed.
        for (const QString& family : fonts)
            QVERIFY2(installed.contains(family), qPrintable(family));

        // Every size box of the 7 sections and the header offers the sizes, every font box the
        // families: a header and a body of each, 16 of either.
        int sizeBoxes = 0;
        int fontBoxes = 0;
        // Each of combo boxes 1 to 32 must match exactly one of the two lists. The counters then
        // prove the split is 16 size boxes and 16 font boxes.
        for (int n = 1; n <= 32; ++n) {
            const QStringList items = itemsOf(c().combo(n));
            sizeBoxes += items == sizes;
            fontBoxes += items == fonts;
            QVERIFY2(items == sizes || items == fonts, qPrintable(c().combo(n)->objectName()));
        }
        QCOMPARE(sizeBoxes, 16);
        QCOMPARE(fontBoxes, 16);

        QCOMPARE(itemsOf(c().Combo33), QStringList({"True", "False"}));
        QCOMPARE(itemsOf(c().Combo34),
                 QStringList({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
        QCOMPARE(itemsOf(c().Combo36),
                 QStringList({"Single", "Split Double", "Split Double - Free Text"}));
    }

    void aStoredValueOutsideTheListIsStillShown()
    {
        // Neither stored value is in its list: 8 is below the 10 minimum, and the family does not
        // exist.
        install->addSlide("A", {{"CompanyNameHeaderFontSize", "8"},
                                {"CompanyNameHeaderFontName", "No Such Family"}});
        QVERIFY(open());
        QCOMPARE(shown("Combo1"), QString("8"));
        // The box shows 8 even though no item holds it. The count staying at 62 shows the stored
        // value was not added as an item.
        QCOMPARE(c().combo(1)->findText("8"), -1);
        QCOMPARE(shown("Combo2"), QString("No Such Family"));
        QCOMPARE(c().combo(1)->count(), 62);
    }

    void aChoiceBoxStepsOnFromTheValueOfTheRecord()
    {
        // Two slides hold different sizes, so the box's index must follow the record shown rather
        // than stay on the first slide's value.
        install->addSlide("A", {{"CompanyNameHeaderFontSize", "28"}});
        install->addSlide("B", {{"CompanyNameHeaderFontSize", "12"}});
        QVERIFY(open());
        QComboBox* box = c().combo(1);
        QCOMPARE(box->itemText(box->currentIndex()), QString("28"));
        click(c().cmdMoveNext);
        QCOMPARE(box->itemText(box->currentIndex()), QString("12"));
        QVERIFY(focusOn(box));
        // Key_Down steps from the current record's 12 to 13, not from the first slide's 28.
        QTest::keyClick(box, Qt::Key_Down);
        QCOMPARE(shown("Combo1"), QString("13"));
    }

    // Tabs 0, 1 and 6 are captioned by type, tabs 2 to 5 are enabled or not as a group, and the
    // three labels are renamed. sevenBody says whether section 7's body row is visible, and
    // footerChecks whether the footer options are. previousType is the second slide's type, from
    // which the editor is switched to the row's type.
    void theSlideTypeLaysOutTheEditor_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("previousType");
        QTest::addColumn<QStringList>("captions"); // tabs 0, 1 and 6
        QTest::addColumn<bool>("middleTabs");
        QTest::addColumn<QStringList>("labels"); // Label11, Label18, Label49
        QTest::addColumn<bool>("sevenBody");
        QTest::addColumn<bool>("footerChecks");
        QTest::newRow("a single slide has seven menu sections")
            << "Single"
            << "Split Double - Free Text"
            << QStringList{"Menu Section 1", "Menu Section 2", "Menu Section 7"} << true
            << QStringList{"Section 1 Header Text", "Section 1 Body Text", "Section 7 Header Text"}
            << true << false;
        QTest::newRow("a split double slide has six sections and a footer")
            << "Split Double"
            << "Split Double - Free Text"
            << QStringList{"Menu Section 1", "Menu Section 2", "Slide Footer"} << true
            << QStringList{"Section 1 Header Text", "Section 1 Body Text", "Footer Text"} << false
            << true;
        QTest::newRow("a free text slide has two columns and a footer")
            << "Split Double - Free Text"
            << "Single" << QStringList{"Left Column", "Right Column", "Slide Footer"} << false
            << QStringList{"Left Column Header Text", "Left Column Free Text", "Footer Text"}
            << false << true;
    }

    void theSlideTypeLaysOutTheEditor()
    {
        QFETCH(QString, type);
        QFETCH(QString, previousType);
        QFETCH(QStringList, captions);
        QFETCH(bool, middleTabs);
        QFETCH(QStringList, labels);
        QFETCH(bool, sevenBody);
        QFETCH(bool, footerChecks);

        install->addSlide("A stored type", {{"SlideType", type}});
        install->addSlide("B picked type", {{"SlideType", previousType}});
        QVERIFY(open());
        // A failing QCOMPARE inside the lambda returns only from the lambda, hence the
        // currentTestFailed check after the first call.
        const auto expectLayout = [&] {
            QCOMPARE(c().SSTab1->tabText(0), captions[0]);
            QCOMPARE(c().SSTab1->tabText(1), captions[1]);
            QCOMPARE(c().SSTab1->tabText(6), captions[2]);
            for (int tab = 2; tab <= 5; ++tab) {
                QCOMPARE(c().SSTab1->isTabEnabled(tab), middleTabs);
                // Whether enabled or not, the middle tabs always keep their Menu Section captions,
                // 3 to 6 for indexes 2 to 5.
                QCOMPARE(c().SSTab1->tabText(tab), QString("Menu Section %1").arg(tab + 1));
            }
            QCOMPARE(c().label(11)->text(), labels[0]);
            QCOMPARE(c().label(18)->text(), labels[1]);
            QCOMPARE(c().label(49)->text(), labels[2]);
            // Tab 6 is made current so that isVisible reflects the layout rather than the tab
            // being hidden.
            c().SSTab1->setCurrentIndex(6);
            QCOMPARE(c().control("Text11")->isVisible(), sevenBody);
            QCOMPARE(c().combo(29)->isVisible(), sevenBody);
            QCOMPARE(c().label(37)->isVisible(), sevenBody);
            QCOMPARE(c().Check2->isVisible(), footerChecks);
            QCOMPARE(c().Check3->isVisible(), footerChecks);
        };
        // A stored slide of the type ...
        expectLayout();
        if (QTest::currentTestFailed())
            return;
        // ... and the type picked from the list for a slide of another type.
        click(c().cmdMoveNext);
        QCOMPARE(shown("Combo36"), previousType);
        c().Combo36->setCurrentIndex(c().Combo36->findText(type));
        expectLayout();
    }

    void theFooterOptionsAreShownOnlyForSplitSlides_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("checked");
        QTest::newRow("a split double slide shows its options") << "Split Double" << true;
        QTest::newRow("a free text slide shows its options") << "Split Double - Free Text" << true;
        QTest::newRow("a single slide never shows them ticked") << "Single" << false;
    }

    void theFooterOptionsAreShownOnlyForSplitSlides()
    {
        QFETCH(QString, type);
        QFETCH(bool, checked);
        // Slide A is Split Double and slide B is read after it. Both options of B are stored as
        // -1, yet a Single slide must load them unticked.
        install->addSlide("A", {{"SlideType", "Split Double"}});
        install->addSlide("B",
                          {{"SlideType", type}, {"ShowDateTime", -1}, {"ShowCurrentTemp", -1}});
        QVERIFY(open());
        click(c().cmdMoveNext);
        QCOMPARE(shown("Text1"), QString("B"));
        QCOMPARE(c().Check2->isChecked(), checked);
        QCOMPARE(c().Check3->isChecked(), checked);
    }

    // Switching to Single unticks both options. Switching back to Split Double shows them again
    // but does not re-tick them.
    void switchingToSingleUnticksTheFooterOptions()
    {
        install->addSlide(
            "A", {{"SlideType", "Split Double"}, {"ShowDateTime", -1}, {"ShowCurrentTemp", -1}});
        QVERIFY(open());
        QVERIFY(c().Check2->isChecked() && c().Check3->isChecked());
        c().Combo36->setCurrentIndex(c().Combo36->findText("Single"));
        QVERIFY(!c().Check2->isChecked() && !c().Check3->isChecked());
        c().Combo36->setCurrentIndex(c().Combo36->findText("Split Double"));
        QVERIFY(!c().Check2->isChecked() && !c().Check3->isChecked());
        QVERIFY(!c().Check2->isHidden());
    }

    // Buffet is not in the type list. Combo36 still shows it, while the tabs, their enabled state
    // and Label49 stay as the free text slide A left them.
    void anUnknownTypeKeepsThePreviousLayout()
    {
        install->addSlide("A", {{"SlideType", "Split Double - Free Text"}});
        install->addSlide("B", {{"SlideType", "Buffet"}});
        QVERIFY(open());
        click(c().cmdMoveNext);
        QCOMPARE(shown("Combo36"), QString("Buffet"));
        QCOMPARE(c().SSTab1->tabText(0), QString("Left Column"));
        QVERIFY(!c().SSTab1->isTabEnabled(2));
        QCOMPARE(c().label(49)->text(), QString("Footer Text"));
    }

    // Each row gives the key, its modifiers and text, whether the box's text is selected first,
    // the text expected afterwards, and whether an error message is raised. For the Ctrl+V row,
    // the clipboard's 4 is pasted after 20, giving 204 and no message.
    void comboBoxesRefuseTyping_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("keyText"); // what the keyboard delivers with the key
        QTest::addColumn<bool>("selected");   // the whole text is selected beforehand
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("refused");
        const int none = int(Qt::NoModifier);
        QTest::newRow("a letter is refused and the text stays")
            << int(Qt::Key_A) << none << "a" << false << "20" << true;
        QTest::newRow("a letter typed over a selection leaves the selection")
            << int(Qt::Key_A) << none << "a" << true << "20" << true;
        QTest::newRow("a digit is refused as well")
            << int(Qt::Key_5) << none << "5" << false << "20" << true;
        QTest::newRow("Backspace is refused as well")
            << int(Qt::Key_Backspace) << none << "\b" << false << "20" << true;
        QTest::newRow("a letter with Alt held is refused")
            << int(Qt::Key_A) << int(Qt::AltModifier) << "a" << false << "20" << true;
        QTest::newRow("a letter with Meta held is refused")
            << int(Qt::Key_A) << int(Qt::MetaModifier) << "a" << false << "20" << true;
        QTest::newRow("pasting with Ctrl+V is not refused")
            << int(Qt::Key_V) << int(Qt::ControlModifier) << "\x16" << false << "204" << false;
    }

    void comboBoxesRefuseTyping()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, keyText);
        QFETCH(bool, selected);
        QFETCH(QString, text);
        QFETCH(bool, refused);
        install->addSlide("A", {{"CompanyNameHeaderFontSize", "20"}});
        QVERIFY(open());
        QApplication::clipboard()->setText("4");
        QComboBox* box = c().combo(1);
        QVERIFY(focusOn(box));
        // The selection matters because a refused letter must leave a selected text untouched
        // rather than replace it.
        if (selected)
            box->lineEdit()->selectAll();
        else
            box->lineEdit()->end(false);
        // The event goes to the focus widget, which is the combo box's line edit rather than the
        // box itself.
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key(key), keyText,
                            Qt::KeyboardModifiers(modifiers));
        QCOMPARE(shown("Combo1"), text);
        if (!refused) {
            QVERIFY(prompts->messages.isEmpty());
            return;
        }
        // A refused key raises exactly one Information message with this fixed text and title.
        QCOMPARE(prompts->messages.size(), 1);
        QCOMPARE(prompts->messages[0].text,
                 QString("You can't type here. You can only select from the list."));
        QCOMPARE(prompts->messages[0].title, QString("Error - Can't Type Here"));
        QCOMPARE(prompts->messages[0].icon, Prompts::Icon::Information);
    }

    void everyComboBoxRefusesTyping()
    {
        install->addSlide("A");
        QVERIFY(open());
        // All 36 combo boxes are covered. Messages accumulate over the loop, so after box n
        // exactly n messages exist.
        for (int n = 1; n <= 36; ++n) {
            QComboBox* box = c().combo(n);
            const QString before = box->currentText();
            QVERIFY2(focusOn(box), qPrintable(box->objectName()));
            box->lineEdit()->end(false); // the focus arrived by Tab and selected everything
            QTest::keyClicks(QApplication::focusWidget(), "x");
            QVERIFY2(!box->currentText().contains('x'), qPrintable(box->objectName()));
            QCOMPARE(box->currentText(), before);
            QCOMPARE(prompts->messages.size(), n);
        }
    }

    void theSlideSpeedIsCheckedOnLeaving_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("refused");
        // The accepted range is 2 to 60 inclusive. Letters are refused, and an empty box passes.
        QTest::newRow("1 is refused") << "1" << true;
        QTest::newRow("61 is refused") << "61" << true;
        QTest::newRow("letters are refused") << "ab" << true;
        QTest::newRow("2 passes") << "2" << false;
        QTest::newRow("60 passes") << "60" << false;
        QTest::newRow("an empty box passes") << "" << false;
    }

    void theSlideSpeedIsCheckedOnLeaving()
    {
        QFETCH(QString, typed);
        QFETCH(bool, refused);
        install->addSlide("A");
        QVERIFY(open());
        QVERIFY(focusOn(c().Text2));
        // The box is cleared by selecting all and pressing Delete, so the typed text replaces
        // whatever the slide held.
        c().Text2->selectAll();
        QTest::keyClick(c().Text2, Qt::Key_Delete);
        QTest::keyClicks(c().Text2, typed);
        moveFocusTo(c().Text3);
        // Either way, the typed text stays in the box. A refusal is shown by the message and by
        // focus being returned to Text2, instead of moving on to Text3.
        QCOMPARE(shown("Text2"), typed);
        if (!refused) {
            QVERIFY(prompts->messages.isEmpty());
            QVERIFY(hasFocus(c().Text3));
            return;
        }
        QCOMPARE(prompts->messages.size(), 1);
        QCOMPARE(prompts->messages[0].text,
                 QString("You can only enter a number between 2 and 60 into the Slide Speed "
                         "field."));
        QCOMPARE(prompts->messages[0].title, QString("Slide Speed - Input Error"));
        QVERIFY(hasFocus(c().Text2));
    }

    void textBoxesLoseSurroundingSpaces_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<bool>("trimmed");
        // The header boxes, Text1 and the footer Text13 are trimmed on leaving. The bodies of
        // sections 3 and 7 are not.
        for (const char* name :
             {"Text1", "Text3", "Text5", "Text7", "Text9", "Text12", "Text16", "Text20", "Text24"})
            QTest::addRow("%s is trimmed", name) << name << true;
        QTest::newRow("the footer text is trimmed") << "Text13" << true;
        QTest::newRow("the body of section 3 is not trimmed") << "Text18" << false;
        QTest::newRow("the body of section 7 is not trimmed") << "Text11" << false;
    }

    void textBoxesLoseSurroundingSpaces()
    {
        QFETCH(QString, control);
        QFETCH(bool, trimmed);
        install->addSlide("A");
        QVERIFY(open());
        QWidget* box = c().control(control);
        QVERIFY(focusOn(box));
        // Only spaces are removed: "  \tSoup  " becomes "\tSoup", so the tab is kept.
        c().setText(control, "  \tSoup  ");
        moveFocusTo(c().Text27);
        QCOMPARE(shown(control), trimmed ? QString("\tSoup") : QString("  \tSoup  "));
        QVERIFY(prompts->messages.isEmpty());
    }

    void aBodyLosesOneTrailingLineBreakOnLeaving_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("enters");
        QTest::addColumn<QString>("kept");
        // Stored line breaks are two characters. One Return after Body is removed entirely. Two
        // Returns give "Body\r\n\r\n", which loses only the last one to become "Body\r\n". Section
        // 3's body keeps its break.
        QTest::newRow("one line break typed at the end goes") << "Text10" << 1 << "Body";
        QTest::newRow("of two line breaks one stays") << "Text10" << 2 << "Body\r\n";
        QTest::newRow("section 2 loses it as well") << "Text14" << 1 << "Body";
        QTest::newRow("section 3 keeps it") << "Text18" << 1 << "Body\r\n";
    }

    void aBodyLosesOneTrailingLineBreakOnLeaving()
    {
        QFETCH(QString, control);
        QFETCH(int, enters);
        QFETCH(QString, kept);
        install->addSlide("A");
        QVERIFY(open());
        auto* body = qobject_cast<LimitedTextEdit*>(c().control(control));
        QVERIFY(body);
        body->setStoredText("Body");
        QVERIFY(focusOn(body));
        // The cursor is moved to the end so that each Return appends a line break after Body.
        body->moveCursor(QTextCursor::End);
        for (int i = 0; i < enters; ++i)
            QTest::keyClick(body, Qt::Key_Return);
        moveFocusTo(c().Text27);
        QCOMPARE(body->storedText(), kept);
    }

    void bodyBoxesKeepTheirMaximumLength_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("limit");
        QTest::addColumn<bool>("withLineBreak");
        // A paste of limit + 40 characters is cut to the limit. In the line-break row, 253 x's
        // plus a break counted as 2 fill all 255, so the typed yz cannot fit.
        QTest::newRow("a long paste into section 1 is cut at 2000") << "Text10" << 2000 << false;
        QTest::newRow("a long paste into section 3 is cut at 255") << "Text18" << 255 << false;
        QTest::newRow("a line break counts two characters, as stored") << "Text18" << 255 << true;
    }

    void bodyBoxesKeepTheirMaximumLength()
    {
        QFETCH(QString, control);
        QFETCH(int, limit);
        QFETCH(bool, withLineBreak);
        install->addSlide("A");
        QVERIFY(open());
        auto* body = qobject_cast<LimitedTextEdit*>(c().control(control));
        QVERIFY(body && focusOn(body));
        if (withLineBreak) {
            QTest::keyClicks(body, QString(limit - 2, 'x'));
            QTest::keyClick(body, Qt::Key_Return);
            QTest::keyClicks(body, "yz");
        } else {
            body->insertPlainText(QString(limit + 40, 'x'));
        }
        QCOMPARE(body->storedText().size(), limit);
    }

    // The footer fonts are set, so the option can be ticked without any font message.
    void tickingAFooterOptionEmptiesTheFooterText()
    {
        install->addSlide("A", {{"SlideType", "Split Double"},
                                {"Section7HeaderText", "Open till late"},
                                {"Section7HeaderFontSize", "12"},
                                {"Section7HeaderFontName", "DejaVu Sans"}});
        QVERIFY(open());
        QCOMPARE(shown("Text13"), QString("Open till late"));
        QVERIFY(focusOn(c().Check3));
        // Ticking the Temp option empties the footer text at once, before focus leaves. On
        // leaving, the tick stays and no message appears.
        QTest::keyClick(c().Check3, Qt::Key_Space);
        QVERIFY(c().Check3->isChecked());
        QVERIFY(shown("Text13").isEmpty());
        moveFocusTo(c().Check2);
        QVERIFY(c().Check3->isChecked());
        QVERIFY(prompts->messages.isEmpty());
    }

    void aFooterOptionNeedsTheFooterFont_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("blankFont");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        // Each message is compared exactly as listed: the wording depends on which option was
        // ticked, and the title on which font box is blank.
        QTest::newRow("Date/Time without a font size")
            << "Check2"
            << "Combo31"
            << "In order to display the Date/Time you must first select a Footer Font Size and "
               "Footer Font Name."
            << "Footer Font Size Is Blank";
        QTest::newRow("Date/Time without a font name")
            << "Check2"
            << "Combo32"
            << "In order to display the Temp you must first select a Footer Font Size and Footer "
               "Font Name."
            << "Footer Font Name Is Blank";
        QTest::newRow("Temp without a font size")
            << "Check3"
            << "Combo31"
            << "In order to display the Date/Time you must select a Footer Font Size and Footer "
               "Font Name."
            << "Footer Font Size Is Blank";
        QTest::newRow("Temp without a font name")
            << "Check3"
            << "Combo32"
            << "In order to display the Temp you must select a Footer Font Size and Footer Font "
               "Name."
            << "Footer Font Name Is Blank";
    }

    void aFooterOptionNeedsTheFooterFont()
    {
        QFETCH(QString, option);
        QFETCH(QString, blankFont);
        QFETCH(QString, message);
        QFETCH(QString, title);
        Fields fields{{"SlideType", "Split Double"},
                      {"Section7HeaderFontSize", "12"},
                      {"Section7HeaderFontName", "DejaVu Sans"}};
        // Exactly one of the two footer fonts is stored blank, chosen by the row.
        fields[blankFont == "Combo31" ? "Section7HeaderFontSize" : "Section7HeaderFontName"] = "";
        install->addSlide("A", fields);
        QVERIFY(open());
        auto* box = qobject_cast<QCheckBox*>(c().control(option));
        QVERIFY(focusOn(box));
        QTest::keyClick(box, Qt::Key_Space);
        QVERIFY(box->isChecked());
        // On leaving, the tick is taken back and a single message appears. Focus goes to the blank
        // font box so it can be filled.
        moveFocusTo(c().Text27);
        QVERIFY(!box->isChecked());
        QCOMPARE(messageTexts(), QStringList{message});
        QCOMPARE(prompts->messages[0].title, title);
        QVERIFY(hasFocus(c().control(blankFont)));
    }

    void leavingABlankFooterFontRemindsOfTheTickedOptions()
    {
        install->addSlide("A", {{"SlideType", "Split Double"}});
        QVERIFY(open());
        // With no option ticked, leaving a blank footer font box raises nothing.
        QVERIFY(focusOn(c().Combo31));
        moveFocusTo(c().Combo32);
        QVERIFY(prompts->messages.isEmpty());

        c().Check2->setChecked(true);
        c().Check3->setChecked(true);
        // With both options ticked and both fonts blank, moving on raises the size and name
        // reminders twice over. Neither tick is removed, and focus is not pulled back.
        moveFocusTo(c().Text27);
        const QString size =
            "In order to display the Date/Time you must select a Footer Font Size.";
        const QString name = "In order to display the Temp you must select a Footer Font Name.";
        QCOMPARE(messageTexts(), QStringList({size, name, size, name}));
        QVERIFY(c().Check2->isChecked() && c().Check3->isChecked());
        QVERIFY(hasFocus(c().Text27));
    }

    void footerTextExcludesTheFooterOptions_data()
    {
        QTest::addColumn<bool>("dateTime");
        QTest::addColumn<bool>("temp");
        // When both options are ticked, only the Date/Time message is raised.
        QTest::addColumn<QString>("message"); // empty: the text is kept
        QTest::newRow("with Date/Time the text goes")
            << true << false << "You can't display footer text and Date/Time at the same time.";
        QTest::newRow("with Temp the text goes")
            << false << true << "You can't display footer text and the Temp at the same time.";
        QTest::newRow("with both only Date/Time is named")
            << true << true << "You can't display footer text and Date/Time at the same time.";
        QTest::newRow("with neither the text stays") << false << false << "";
    }

    void footerTextExcludesTheFooterOptions()
    {
        QFETCH(bool, dateTime);
        QFETCH(bool, temp);
        QFETCH(QString, message);
        // Ticked options are stored as -1 and unticked ones as 0. The fonts are set so that no
        // font message mixes in.
        install->addSlide("A", {{"SlideType", "Split Double"},
                                {"ShowDateTime", dateTime ? -1 : 0},
                                {"ShowCurrentTemp", temp ? -1 : 0},
                                {"Section7HeaderFontSize", "12"},
                                {"Section7HeaderFontName", "DejaVu Sans"}});
        QVERIFY(open());
        QVERIFY(focusOn(c().Text13));
        // With no option ticked, the trailing space of the typed text is trimmed on leaving and
        // the text is kept.
        QTest::keyClicks(c().Text13, "Happy hour ");
        moveFocusTo(c().Text27);
        if (message.isEmpty()) {
            QVERIFY(prompts->messages.isEmpty());
            QCOMPARE(shown("Text13"), QString("Happy hour"));
            return;
        }
        QCOMPARE(messageTexts(), QStringList{message});
        QCOMPARE(prompts->messages[0].title, QString("Error"));
        QCOMPARE(prompts->messages[0].icon, Prompts::Icon::Critical);
        // With an option ticked, the footer text is emptied after a Critical message titled Error.
        // The stored ticks are left as they were.
        QVERIFY(shown("Text13").isEmpty());
        QCOMPARE(c().Check2->isChecked(), dateTime);
        QCOMPARE(c().Check3->isChecked(), temp);
    }

    // Unlike ticking by hand, loading a slide that has ShowDateTime set does not empty its stored
    // footer text.
    void theFooterTextOfADateTimeSlideSurvivesNavigation()
    {
        install->addSlide("A", {{"SlideType", "Split Double"}});
        install->addSlide("B", {{"SlideType", "Split Double"},
                                {"ShowDateTime", -1},
                                {"Section7HeaderText", "Stored footer"}});
        QVERIFY(open());
        click(c().cmdMoveNext);
        QVERIFY(c().Check2->isChecked());
        QCOMPARE(shown("Text13"), QString("Stored footer"));
    }

    void theColourIsPickedInTheColourDialog()
    {
        install->addSlide("A", {{"SlideFontColor", "255"}});
        QVERIFY(open());
        // The colour is stored as one number with red in the lowest byte, so the stored 255 shows
        // as pure red.
        QCOMPARE(c().Text4->palette().color(QPalette::Base), QColor(255, 0, 0));

        prompts->colors.enqueue(QColor(10, 20, 30));
        click(c().Command6);
        // The picked colour is stored as red + 256 × green + 65536 × blue: 10 + 5120 + 1966080 =
        // 1971210.
        QCOMPARE(shown("Text4"), QString::number(10 + 256 * 20 + 65536 * 30));
        QCOMPARE(c().Text4->palette().color(QPalette::Base), QColor(10, 20, 30));

        // No colour is queued this time, so the scripted dialog returns nothing and the number
        // stays 1971210.
        click(c().Command6); // cancelled: nothing changes
        QCOMPARE(shown("Text4"), QString("1971210"));
        // The dialog opens on the colour last picked in it, not on the slide's colour.
        QCOMPARE(prompts->colorRequests, QList<QColor>({QColor(Qt::black), QColor(10, 20, 30)}));
        QVERIFY(prompts->messages.isEmpty());

        // One No answer is queued before moving on. With a single slide, cmdMoveNext shows slide A
        // again with its stored 255, yet the dialog still opens on the last picked colour.
        prompts->answers.enqueue(Prompts::Answer::No);
        click(c().cmdMoveNext); // the same slide again, its stored colour
        QCOMPARE(shown("Text4"), QString("255"));
        click(c().Command6);
        QCOMPARE(prompts->colorRequests.last(), QColor(10, 20, 30));
    }

    void theDateOptionSwitchesThePicker()
    {
        install->addSlide("A");
        QVERIFY(open());
        QVERIFY(!c().DTPicker1->isEnabled());
        // The click lands 4 pixels from the left edge, where the check box's indicator is, rather
        // than relying on a click at the centre.
        QTest::mouseClick(c().Check1, Qt::LeftButton, {}, QPoint(4, c().Check1->height() / 2));
        QVERIFY(c().Check1->isChecked());
        QVERIFY(c().DTPicker1->isEnabled());
        c().Check1->setChecked(false);
        QVERIFY(!c().DTPicker1->isEnabled());
        // Turning the option on and off again leaves the picker's date on the fixture's today.
        QCOMPARE(c().DTPicker1->date(), today);
    }
};

QTEST_MAIN(TestSlideEntry)
#include "tst_slideentry.moc"
