/*
 * Tests the checks that the slide editor's "Update" applies, and the small rules that tidy typed
 * text, all through plain strings. SlideValidation::firstGap reads control texts through a
 * callback and returns the first gap in checking order: the message, dialog title, control to
 * focus, tab, and whether the colour dialog opens. Each row starts from a fully filled editor and
 * blanks a few controls, and the callback fails the row if firstGap reads any control not listed.
 * showTimesGap is checked to agree with SlideSchedule's reading of the same texts. EntryRules
 * covers space trimming, the end of body text, accepted slide speeds and keys refused in combo
 * boxes.
 */
#include "EntryRules.h"
#include "SlideSchedule.h"
#include "SlideValidation.h"

#include <QtTest>

// What "Update" refuses, in its order, and the small rules that tidy typed text. Both work on
// plain texts, so no window is needed.
class TestSlideValidation : public QObject
{
    Q_OBJECT

    // Every control "Update" looks at, filled: a "Single" slide with all seven sections.
    static QHash<QString, QString> filledEditor()
    {
        // Keyed by control name. Any name firstGap reads must appear here, or
        // firstGapFollowsTheCheckingOrder reports it as unknown.
        QHash<QString, QString> texts;
        // Every value is the same non-empty text, so a gap only appears where a row blanks a
        // control.
        const char* const controls[] = {
            "Text1",   "Text2",   "Text3",   "Text4",   "Text5",   "Combo35", "Combo1",  "Combo2",
            "Combo3",  "Combo4",  "Combo33", "Combo34", "Text7",   "Combo5",  "Combo6",  "Text10",
            "Combo8",  "Combo7",  "Text12",  "Combo10", "Combo9",  "Text14",  "Combo12", "Combo11",
            "Text16",  "Combo14", "Combo13", "Text18",  "Combo16", "Combo15", "Text20",  "Combo18",
            "Combo17", "Text22",  "Combo20", "Combo19", "Text24",  "Combo22", "Combo21", "Text26",
            "Combo24", "Combo23", "Text9",   "Combo27", "Combo28", "Text8",   "Combo25", "Combo26",
            "Text13",  "Combo31", "Combo32", "Text11",  "Combo29", "Combo30"};
        for (const char* name : controls)
            texts.insert(QLatin1String(name), QStringLiteral("x"));
        // "Single" is set apart because the slide type decides which section 7 entries are
        // required.
        texts.insert(QStringLiteral("Combo36"), QStringLiteral("Single"));
        return texts;
    }

    // Adds five rows for one section. Each blanks one of its entries while its header stays filled
    // and expects "Missing Entry" on that control. The tab is the section number less one, so
    // section 1 is tab 0.
    static void addSectionRows(int section, const QStringList& controls,
                               const QStringList& messages)
    {
        // Gives the order controls and messages must follow: header font size, header font name,
        // body text, body font size, body font name.
        const char* const what[] = {"header font size", "header font name", "body text",
                                    "body font size", "body font name"};
        for (int i = 0; i < 5; ++i)
            QTest::addRow("section %d with a header but no %s", section, what[i])
                << QStringList{controls.at(i)} << "Single" << messages.at(i) << "Missing Entry"
                << controls.at(i) << section - 1 << false;
    }

private slots:
    void firstGapFollowsTheCheckingOrder_data()
    {
        QTest::addColumn<QStringList>("blanked");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("message"); // empty: nothing is missing
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("tab");
        QTest::addColumn<bool>("colourDialog");

        // Nothing blanked gives no gap and tab -1.
        QTest::newRow("a fully filled editor has no gap") << QStringList() << "Single"
                                                          << ""
                                                          << ""
                                                          << "" << -1 << false;

        const QString empty = QStringLiteral("Empty Field");
        // Listed in checking order. Slide-wide gaps carry the "Empty Field" title and tab -1.
        const struct {
            const char* control;
            const char* message;
        } slideWide[] = {
            {"Text1", "The Slide Name field is blank."},
            {"Text2", "The Slide Speed field is blank."},
            {"Text3", "The Slide Company Name Header Text field is blank."},
            {"Text4", "The Slide Font Color field is blank."},
            {"Text5", "The Slide Sub Header Text field is blank."},
            {"Combo35", "The Background Image field is blank."},
            {"Combo1", "The Slide Header Text Font Size field is blank."},
            {"Combo2", "The Slide Header Text Font Name field is blank."},
            {"Combo3", "The Slide Sub Header Text Font Size field is blank."},
            {"Combo4", "The Slide Sub Header Text Font Name field is blank."},
            {"Combo33", "The Slide Line Visible field is blank."},
            {"Combo34", "The Slide Line Thickness field is blank."},
            {"Combo36", "The Slide Type field is blank."},
        };
        for (const auto& row : slideWide) {
            // Only a blank font colour (Text4) expects the colour dialog to open.
            const bool colour = qstrcmp(row.control, "Text4") == 0;
            // The test sets Combo36 to the type column after blanking, so the Combo36 row passes
            // an empty type instead of "Single" to keep it blank.
            QTest::addRow("a blank %s is reported", row.control)
                << QStringList{row.control} << (qstrcmp(row.control, "Combo36") ? "Single" : "")
                << row.message << empty << row.control << -1 << colour;
        }
        // Text2 comes before Combo4 in the order, so it is reported although it is listed second.
        QTest::newRow("of two blank fields only the first in order is reported")
            << QStringList{"Combo4", "Text2"} << "Single"
            << "The Slide Speed field is blank." << empty << "Text2" << -1 << false;
        // Every slide-wide field is checked before any section, so Combo34 wins over section 1's
        // Combo5.
        QTest::newRow("a blank slide field comes before a missing section entry")
            << QStringList{"Combo5", "Combo34"} << "Single"
            << "The Slide Line Thickness field is blank." << empty << "Combo34" << -1 << false;

        addSectionRows(1, {"Combo5", "Combo6", "Text10", "Combo8", "Combo7"},
                       {"Menu Section 1 Header Font Size has not been set.",
                        "Menu Section 1 Header Font Name has not been set.",
                        "Menu Section 1 Body Text has not been set.",
                        "Menu Section 1 Body Font Size has not been set.",
                        "Menu Section 1 Body Font Name has not been set."});
        addSectionRows(3, {"Combo14", "Combo13", "Text18", "Combo16", "Combo15"},
                       {"Menu Section 3 Header Font Size has not been set.",
                        "Menu Section 3 Header Font Name has not been set.",
                        "Menu Section 3 Body Text has not been set.",
                        "Menu Section 3 Body Font Size has not been set.",
                        "Menu section 3 Body Font Name has not been set."});
        addSectionRows(4, {"Combo18", "Combo17", "Text22", "Combo20", "Combo19"},
                       {"Menu section 4 Header Font Size has not been set.",
                        "Menu section 4 Header Font Name has not been set.",
                        "Menu section 4 Body Text has not been set.",
                        "Menu section 4 Body Font Size has not been set.",
                        "Menu section 4 Body Font Name has not been set."});
        addSectionRows(6, {"Combo27", "Combo28", "Text8", "Combo25", "Combo26"},
                       {"Menu section 6 Header Font Size has not been set.",
                        "Menu section 6 Header Font Name has not been set.",
                        "Menu section 6 Body Text has not been set.",
                        "Menu section 6 Body Font Size has not been set.",
                        "Menu section 6 Body Font Name has not been set."});
        // Sections 2 and 5 get single rows; the others get all five through addSectionRows.
        QTest::newRow("section 2 with a header but no header font size")
            << QStringList{"Combo10"} << "Single"
            << "Menu Section 2 Header Font Size has not been set."
            << "Missing Entry"
            << "Combo10" << 1 << false;
        QTest::newRow("section 5 with a header but no body text")
            << QStringList{"Text26"} << "Single"
            << "Menu section 5 Body Text has not been set."
            << "Missing Entry"
            << "Text26" << 4 << false;
        // Section 4 is still required on a free text slide, at tab 3.
        QTest::newRow("a free text slide still needs its hidden section 4 completed")
            << QStringList{"Combo18"} << "Split Double - Free Text"
            << "Menu section 4 Header Font Size has not been set."
            << "Missing Entry"
            << "Combo18" << 3 << false;
        // Section 2 (Combo12, tab 1) is reported before section 6 (Combo26).
        QTest::newRow("an earlier section is reported before a later one")
            << QStringList{"Combo26", "Combo12"} << "Single"
            << "Menu Section 2 Body Font Size has not been set."
            << "Missing Entry"
            << "Combo12" << 1 << false;
        // Text16 is section 3's header. With it blank, the rest of that section may be blank too.
        QTest::newRow("a section with body text but no header is not tested")
            << QStringList{"Text16", "Combo14", "Combo13", "Combo16", "Combo15"} << "Single"
            << ""
            << ""
            << "" << -1 << false;
        // Text7 is section 1's header, so its blank entries pass. Section 5's header font name
        // (Combo21) is then the first gap, at tab 4.
        QTest::newRow("a section without header is skipped and the next is still tested")
            << QStringList{"Text7", "Combo5", "Combo6", "Combo8", "Combo7", "Combo21"} << "Single"
            << "Menu section 5 Header Font Name has not been set."
            << "Missing Entry"
            << "Combo21" << 4 << false;

        // Section 7 depends on the type. "Single" needs all five entries, while both "Split
        // Double" kinds need only the two footer fonts, worded as the footer section.
        const struct {
            const char* type;
            const char* control;
            const char* message; // empty: nothing is missing
        } seventh[] = {
            {"Single", "Combo31", "Menu section 7 Header Font Size has not been set."},
            {"Single", "Combo32", "Menu section 7 Header Font Name has not been set."},
            {"Single", "Text11", "Menu section 7 Body Text has not been set."},
            {"Single", "Combo29", "Menu section 7 Body Font Size has not been set."},
            {"Single", "Combo30", "Menu section 7 Body Font Name has not been set."},
            {"Split Double", "Combo31", "Menu Footer Section Font Size has not been set."},
            {"Split Double", "Combo32", "Menu Footer Section Font Name has not been set."},
            {"Split Double - Free Text", "Combo31",
             "Menu Footer Section Font Size has not been set."},
            {"Split Double - Free Text", "Combo32",
             "Menu Footer Section Font Name has not been set."},
            {"Split Double", "Text11", ""},
            {"Split Double", "Combo29", ""},
            {"Split Double - Free Text", "Combo30", ""},
            // Only the exact type texts count: any other is treated as neither kind.
            {"single", "Combo31", "Menu Footer Section Font Size has not been set."},
            {"single", "Text11", "Menu section 7 Body Text has not been set."},
        };
        // An empty message means the blank is accepted, so title and focus are empty and the tab
        // is -1. Otherwise the gap is on this control at tab 6.
        for (const auto& row : seventh) {
            const bool gap = *row.message != '\0';
            QTest::addRow("section 7 of a \"%s\" slide with a blank %s %s", row.type, row.control,
                          gap ? "is reported" : "is accepted")
                << QStringList{row.control} << row.type << row.message
                << (gap ? "Missing Entry" : "") << (gap ? row.control : "") << (gap ? 6 : -1)
                << false;
        }
        // Text13 is section 7's header. Blank, it excuses the section even for "Single".
        QTest::newRow("section 7 without a header is not tested, whatever the type")
            << QStringList{"Text13", "Combo31", "Combo32", "Text11", "Combo29", "Combo30"}
            << "Single"
            << ""
            << ""
            << "" << -1 << false;
    }

    void firstGapFollowsTheCheckingOrder()
    {
        QFETCH(QStringList, blanked);
        QFETCH(QString, type);
        QFETCH(QString, message);
        QFETCH(QString, title);
        QFETCH(QString, focus);
        QFETCH(int, tab);
        QFETCH(bool, colourDialog);

        // Blanking comes first, then the type is written, so the type column always decides
        // Combo36.
        QHash<QString, QString> texts = filledEditor();
        for (const QString& name : blanked)
            texts[name].clear();
        texts[QStringLiteral("Combo36")] = type;
        QStringList unknown;
        // The callback returns an empty text for an unknown name and records it, so a read of an
        // unlisted control fails below rather than passing silently.
        const auto gap = SlideValidation::firstGap([&](const QString& name) {
            if (!texts.contains(name))
                unknown << name;
            return texts.value(name);
        });
        QVERIFY2(unknown.isEmpty(), qPrintable("looked at " + unknown.join(", ")));

        // An empty expected message means no gap at all. If one is returned, its message is shown
        // in the failure.
        if (message.isEmpty()) {
            QVERIFY2(!gap, qPrintable(gap ? gap->message : QString()));
            return;
        }
        QVERIFY(gap);
        QCOMPARE(gap->message, message);
        QCOMPARE(gap->title, title);
        QCOMPARE(gap->control, focus);
        QCOMPARE(gap->tab, tab);
        QCOMPARE(gap->opensColorDialog, colourDialog);
    }

    void updateReadsTheShowTimesAsTheSummaryDoes_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("title"); // of the refusal; empty when there is none
        // The times are read after trimming, so blanks around either time are no error.
        QTest::newRow("a blank after the end") << ""
                                               << "11:00 "
                                               << "";
        QTest::newRow("blanks around the start") << " 06:00 "
                                                 << "11:00"
                                                 << "";
        // Hours run 00 to 23: both 25:00 and 24:00 are refused under "Show Until - Input Error".
        QTest::newRow("an hour past the day") << ""
                                              << "25:00"
                                              << "Show Until - Input Error";
        QTest::newRow("midnight written as 24:00") << "06:00"
                                                   << "24:00"
                                                   << "Show Until - Input Error";
        // "10:00 " and "10:00" are the same time once trimmed and are refused as equal.
        QTest::newRow("the same time, once with a blank") << "10:00 "
                                                          << "10:00"
                                                          << "Show Times Are The Same";
    }

    void updateReadsTheShowTimesAsTheSummaryDoes()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, title);
        const QString everyDay = QStringLiteral("1111111");
        const auto gap = SlideValidation::showTimesGap(start, end, everyDay);
        QCOMPARE(gap ? gap->title : QString(), title);
        const SlideSchedule summary = SlideSchedule::fromTexts(start, end, everyDay);
        // A refusal exists exactly when the schedule summary reports a problem, so the two
        // readings agree on every row.
        QCOMPARE(summary.problem().isEmpty(), !gap.has_value());
    }

    void trimSpacesRemovesOnlySpaces_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("trimmed");
        // Only space characters are removed, and only at the ends.
        QTest::newRow("spaces on both sides go") << " b "
                                                 << "b";
        QTest::newRow("spaces inside stay") << "  Soup of the day  "
                                            << "Soup of the day";
        // Tabs and line breaks at the ends are kept.
        QTest::newRow("tabs stay") << "\t b\t"
                                   << "\t b\t";
        QTest::newRow("line breaks stay") << "\r\nb \r\n"
                                          << "\r\nb \r\n";
        QTest::newRow("only spaces leave nothing") << "   "
                                                   << "";
    }

    void trimSpacesRemovesOnlySpaces()
    {
        QFETCH(QString, text);
        QFETCH(QString, trimmed);
        QCOMPARE(EntryRules::trimSpaces(text), trimmed);
    }

    void trimBodyEndRemovesOneLineBreak_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("trimmed");
        QTest::newRow("one trailing line break goes") << "a\r\n"
                                                      << "a";
        // Only one trailing "\r\n" is removed, so "a\r\n\r\n" keeps its second one.
        QTest::newRow("of two trailing line breaks one stays") << "a\r\n\r\n"
                                                               << "a\r\n";
        // Spaces are trimmed first: " a\r\n  " becomes "a\r\n", whose line break then goes,
        // leaving "a".
        QTest::newRow("spaces go before the line break is looked at") << " a\r\n  "
                                                                      << "a";
        QTest::newRow("line breaks inside stay") << "a\r\nb"
                                                 << "a\r\nb";
        QTest::newRow("a lone line break leaves nothing") << "\r\n"
                                                          << "";
        QTest::newRow("a single character is only trimmed") << " a "
                                                            << "a";
        QTest::newRow("a trailing tab stays") << "a\t"
                                              << "a\t";
    }

    void trimBodyEndRemovesOneLineBreak()
    {
        QFETCH(QString, text);
        QFETCH(QString, trimmed);
        QCOMPARE(EntryRules::trimBodyEnd(text), trimmed);
    }

    void slideSpeedMustLieBetween2And60_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("1 is too short") << "1" << false;
        QTest::newRow("61 is too long") << "61" << false;
        QTest::newRow("2 is the shortest") << "2" << true;
        QTest::newRow("60 is the longest") << "60" << true;
        // An empty box passes here; a blank speed is reported on "Update" as a blank Slide Speed
        // field instead.
        QTest::newRow("an empty box is left to the save") << "" << true;
        // The text is read as a number, so fractions count and bounds are inclusive: 2 and 60
        // pass, while 1.9 and 60.1 don't.
        QTest::newRow("a fraction within the range passes") << "30.5" << true;
        QTest::newRow("a fraction just below 2 is refused") << "1.9" << false;
        QTest::newRow("a fraction just above 60 is refused") << "60.1" << false;
        QTest::newRow("letters are refused") << "ab" << false;
        // The whole text must be a number: "5s" and "ab" are refused, as is any value below 2 such
        // as -5.
        QTest::newRow("a number followed by a letter is refused") << "5s" << false;
        QTest::newRow("a negative number is refused") << "-5" << false;
    }

    void slideSpeedMustLieBetween2And60()
    {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QCOMPARE(EntryRules::isAcceptedSlideSpeed(text), accepted);
    }

    void comboBoxesRefusePrintableKeys_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("refused");
        QTest::newRow("a letter is refused") << "a" << true;
        QTest::newRow("a digit is refused") << "5" << true;
        QTest::newRow("a space is refused") << " " << true;
        // The rows fix a boundary between characters 190 and 191.
        QTest::newRow("character 190 is refused") << QString(QChar(190)) << true;
        QTest::newRow("character 191 passes") << QString(QChar(191)) << false;
        // Control characters such as Backspace, Enter, Escape and Ctrl+V pass, so editing and
        // pasting still work.
        QTest::newRow("Backspace passes") << "\b" << false;
        QTest::newRow("Enter passes") << "\r" << false;
        QTest::newRow("Escape passes") << "\x1b" << false;
        QTest::newRow("Ctrl+V passes") << "\x16" << false;
        // A key that produces no text passes.
        QTest::newRow("a key without text passes") << "" << false;
    }

    void comboBoxesRefusePrintableKeys()
    {
        QFETCH(QString, typed);
        QFETCH(bool, refused);
        QCOMPARE(EntryRules::isRefusedComboKey(typed), refused);
    }
};

// These tests need no window, so a core application suffices.
QTEST_GUILESS_MAIN(TestSlideValidation)
#include "tst_slidevalidation.moc"
