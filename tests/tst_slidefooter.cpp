/*
 * Tests the footer line of the split layouts, both as text built by SlideFooter::composeLine and
 * as text drawn by SlideComposer::fncShowBoard onto a 1280x720 SlideSurface. slide() lays each
 * row's fields over one set of defaults, and draw() clears the surface before composing, so
 * printed() holds only that slide. init() resets BoardState and fixes the Clock at noon on the
 * test day, so a drawn time always reads "12:00 PM". initTestCase pins the default locale first,
 * so the date that drawn footers format matches date().
 */
#include "BoardState.h"
#include "Clock.h"
#include "DbError.h"
#include "SlideComposer.h"
#include "SlideFooter.h"
#include "SlideRecord.h"
#include "SlideSurface.h"

#include <QtTest>

using Fields = QHash<QString, QVariant>;

// The footer of the split layouts: the composed date/time/temperature line and where the
// footers are drawn.
class TestSlideFooter : public QObject
{
    Q_OBJECT

    SlideSurface surface;
    BoardState state;
    Clock clock;
    const QLocale usEnglish{QLocale::English, QLocale::UnitedStates};
    const QDate day{2026, 3, 4};

    // The expected date for the "D" placeholder, formatted the same way the footer formats it, so
    // no date is hard-coded.
    QString date() const { return usEnglish.toString(day, QLocale::ShortFormat); }

    static SlideRecord slide(const QString& type, const Fields& fields)
    {
        // ShowDateTime and ShowCurrentTemp default to 0, meaning the footer is not wanted. The
        // Section7 font entries are the footer's font, checked later as DejaVu Serif at 22 points.
        Fields values{{"SlideFontColor", "16777215"},
                      {"CompanyNameHeaderText", "Menu"},
                      {"CompanyNameHeaderFontName", "DejaVu Serif"},
                      {"CompanyNameHeaderFontSize", "30"},
                      {"SlideSubHeaderText", "Today"},
                      {"SlideSubHeaderFontName", "DejaVu Sans"},
                      {"SlideSubHeaderTextFontSize", "16"},
                      {"SlideLineVisible", "False"},
                      {"SlideLineThickness", "1"},
                      {"SlideType", type},
                      {"ShowDateTime", 0},
                      {"ShowCurrentTemp", 0},
                      {"Section7HeaderFontName", "DejaVu Serif"},
                      {"Section7HeaderFontSize", "22"}};
        // QHash::insert replaces an existing key, so a row's field overrides the matching default.
        for (auto it = fields.begin(); it != fields.end(); ++it)
            values.insert(it.key(), it.value());
        return SlideRecord(values);
    }

    void draw(const SlideRecord& record)
    {
        // Clearing and resetting the font keeps text and font state from an earlier draw out of
        // this one.
        surface.clear();
        surface.resetFont();
        SlideComposer::fncShowBoard(surface, record, state, clock);
    }

private slots:
    void initTestCase()
    {
        // The drawn footer takes the platform's locale; pin it so the expected text is known.
        QLocale::setDefault(usEnglish);
    }

    void init()
    {
        surface.resize(QSize(1280, 720));
        state = BoardState();
        clock.setFixed(QDateTime(day, QTime(12, 0)));
    }

    void composeLineJoinsTheWantedParts_data()
    {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QString>("timeText");
        QTest::addColumn<bool>("showDateTime");
        QTest::addColumn<bool>("showTemperature");
        QTest::addColumn<QString>("temperature");
        QTest::addColumn<QString>("expected"); // D stands for the date, T for the time

        // Noon and ten past midnight must both show hour 12 on the 12-hour clock.
        const struct {
            QTime time;
            const char* text;
        } times[] = {{QTime(12, 0), "12:00 PM"}, {QTime(0, 10), "12:10 AM"}};
        for (const auto& t : times) {
            // Names the row after its case and time and streams the first two columns. It returns
            // the row, so each caller appends the remaining four.
            const auto row = [&](const char* what) -> QTestData& {
                return QTest::addRow("%s at %s", what, t.text) << t.time << QString(t.text);
            };
            // Each of the six cases is added once per time, which gives twelve rows.
            row("date and time alone read D - T") << true << false << "72"
                                                  << "D - T";
            row("date, time and temperature") << true << true << "72"
                                              << "D - T - 72\u00B0 F";
            // An empty temperature counts as unknown. Its part is dropped along with its " - "
            // separator.
            row("an unknown temperature leaves no trailing separator") << true << true << ""
                                                                       << "D - T";
            row("the temperature alone") << false << true << "72"
                                         << "72\u00B0 F";
            row("an unknown temperature alone gives the empty line") << false << true << ""
                                                                     << "";
            row("nothing wanted gives the empty line") << false << false << "72"
                                                       << "";
        }
        // Fixed rows that check hour formatting outside the two looped times.
        QTest::newRow("the morning hour has no leading zero")
            << QTime(9, 5) << "9:05 AM" << true << false << ""
            << "D - T";
        QTest::newRow("afternoon hours count from 1 again")
            << QTime(13, 5) << "1:05 PM" << true << false << ""
            << "D - T";
        QTest::newRow("the last minute before midnight")
            << QTime(23, 59) << "11:59 PM" << true << false << ""
            << "D - T";
    }

    void composeLineJoinsTheWantedParts()
    {
        QFETCH(QTime, time);
        QFETCH(QString, timeText);
        QFETCH(bool, showDateTime);
        QFETCH(bool, showTemperature);
        QFETCH(QString, temperature);
        QFETCH(QString, expected);
        // Turns the pattern into real text. For noon, "D - T - 72° F" becomes the date followed by
        // " - 12:00 PM - 72° F".
        expected.replace("D", date()).replace("T", timeText);
        // composeLine gets the moment and the locale directly and does not read the Clock.
        QCOMPARE(SlideFooter::composeLine(QDateTime(day, time), usEnglish, showDateTime,
                                          showTemperature, temperature),
                 expected);
    }

    void footersStand200AboveTheBottomEdge_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<Fields>("fields");
        QTest::addColumn<QString>("temperature");
        QTest::addColumn<QStringList>("drawn"); // in drawing order; D is the date

        QTest::newRow("the footer text of Split Double")
            << "Split Double" << Fields{{"Section7HeaderText", "Open daily"}} << ""
            << QStringList{"Open daily"};
        QTest::newRow("the footer text of the free text layout")
            << "Split Double - Free Text" << Fields{{"Section7HeaderText", "Open daily"}} << ""
            << QStringList{"Open daily"};
        // "72" is supplied but the temperature is not wanted, so only the date and time appear.
        QTest::newRow("date and time") << "Split Double" << Fields{{"ShowDateTime", -1}} << "72"
                                       << QStringList{"D - 12:00 PM"};
        QTest::newRow("the temperature alone")
            << "Split Double - Free Text" << Fields{{"ShowCurrentTemp", -1}} << "68"
            << QStringList{"68\u00B0 F"};
        QTest::newRow("both wanted but the temperature unknown")
            << "Split Double" << Fields{{"ShowDateTime", -1}, {"ShowCurrentTemp", -1}} << ""
            << QStringList{"D - 12:00 PM"};
        QTest::newRow("footer text and date and time share the height, the composed line last")
            << "Split Double" << Fields{{"Section7HeaderText", "Open daily"}, {"ShowDateTime", -1}}
            << "" << QStringList{"Open daily", "D - 12:00 PM"};
        QTest::newRow("an unknown temperature alone still prints the empty line")
            << "Split Double" << Fields{{"ShowCurrentTemp", -1}} << "" << QStringList{""};
        // Only -1 switches a footer on. Both flags are 1 here, so nothing is drawn after the body
        // and the list is empty.
        QTest::newRow("yes is -1 only: 1 is not yes")
            << "Split Double" << Fields{{"ShowDateTime", 1}, {"ShowCurrentTemp", 1}} << "72"
            << QStringList{};
    }

    void footersStand200AboveTheBottomEdge()
    {
        QFETCH(QString, type);
        QFETCH(Fields, fields);
        QFETCH(QString, temperature);
        QFETCH(QStringList, drawn);
        // The drawn footer reads the temperature from the board state, not from the record.
        state.temperatureText = temperature;
        // A body reaching down the column does not move the footer.
        fields.insert("Section1HeaderText", "Heading");
        fields.insert("Section1HeaderFontName", "DejaVu Sans");
        fields.insert("Section1HeaderFontSize", "14");
        fields.insert("Section1BodyText", "Body");
        fields.insert("Section1BodyFontName", "DejaVu Sans");
        fields.insert("Section1BodyFontSize", "10");
        draw(slide(type, fields));

        // Skips the five lines printed before any footer: header, sub-header, blank line, and
        // section 1's heading and body.
        const QList<PrintedText> footers = surface.printed().mid(5);
        QStringList texts;
        for (const PrintedText& footer : footers) {
            texts << footer.text;
            // Every footer line ends exactly 200 units above the bottom, so several footers
            // overlap at the same height. Each is centred horizontally.
            QCOMPARE(footer.y + footer.height, surface.scaleHeight() - 200);
            QCOMPARE(footer.x, (surface.scaleWidth() - footer.width) / 2);
            QCOMPARE(footer.font.family(), QString("DejaVu Serif"));
            QCOMPARE(footer.font.pointSizeF(), 22.0);
            QVERIFY(!footer.font.underline());
        }
        // Each entry is matched with the date put in place of "D".
        for (QString& text : drawn)
            text.replace("D", date());
        QCOMPARE(texts, drawn);
    }

    // In the Single layout both flags are -1, yet no date/time line is printed and footerLine
    // stays empty.
    void singleHasNoFooter()
    {
        state.temperatureText = "72";
        // Section 7 is an ordinary section here, drawn below section 1.
        draw(slide("Single", {{"ShowDateTime", -1},
                              {"ShowCurrentTemp", -1},
                              {"Section1HeaderText", "Heading"},
                              {"Section1HeaderFontName", "DejaVu Sans"},
                              {"Section1HeaderFontSize", "14"},
                              {"Section1BodyFontSize", "10"},
                              {"Section7HeaderText", "Seven"},
                              {"Section7BodyFontSize", "10"}}));
        QStringList texts;
        for (const PrintedText& p : surface.printed())
            texts << p.text;
        // The empty entry is the frame's blank line. "Seven" is printed as a section heading.
        QCOMPARE(texts, (QStringList{"Menu", "Today", "", "Heading", "Seven"}));
        QVERIFY(state.footerLine.isEmpty());
    }

    void aFooterSizeThatIsNoNumberStopsOnlyAWantedFooter_data()
    {
        QTest::addColumn<Fields>("fields");
        QTest::addColumn<bool>("stops");
        QTest::newRow("date and time wanted") << Fields{{"ShowDateTime", -1}} << true;
        QTest::newRow("footer text set") << Fields{{"Section7HeaderText", "Open"}} << true;
        // With no footer wanted, the size "big" is never parsed, so nothing throws.
        QTest::newRow("no footer wanted, the size is never read") << Fields{} << false;
    }

    void aFooterSizeThatIsNoNumberStopsOnlyAWantedFooter()
    {
        QFETCH(Fields, fields);
        QFETCH(bool, stops);
        // A footer font size that is not a number.
        fields.insert("Section7HeaderFontSize", "big");
        const SlideRecord record = slide("Split Double", fields);
        bool stopped = false;
        try {
            draw(record);
        } catch (const DbError&) {
            stopped = true;
        }
        QCOMPARE(stopped, stops);
        // Every row prints exactly the three frame lines. When the draw throws, it stops before
        // any footer text is printed.
        QCOMPARE(surface.printed().size(), 3);
    }
};

QTEST_MAIN(TestSlideFooter)
#include "tst_slidefooter.moc"
