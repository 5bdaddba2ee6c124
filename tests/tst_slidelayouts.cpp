/*
 * Draws slide records straight onto an off-screen SlideSurface with SlideComposer::fncShowBoard,
 * then measures where each text was printed and where each line object stands, for the Single,
 * Split Double and Split Double - Free Text layouts. slide() builds a full frame record whose
 * section fonts differ by section number, and section() adds one section's heading and body.
 * draw() clears the surface before composing, as the slide cycle does. The first three prints are
 * the frame, so body checks skip them and measure from bodyTop(). init() resizes the surface and
 * resets the board state before every test.
 */
#include "BoardState.h"
#include "Clock.h"
#include "DbError.h"
#include "SlideComposer.h"
#include "SlideRecord.h"
#include "SlideSurface.h"

#include <QtTest>
#include <optional>

using Fields = QHash<QString, QVariant>;

// The three body layouts, measured in twips from what was printed and from the line objects.
class TestSlideLayouts : public QObject
{
    Q_OBJECT

    SlideSurface surface;
    // Reset in init(), so no test sees board state left by another.
    BoardState state;
    Clock clock;
    // Tests that must hold for every layout loop over these three names.
    const QStringList layouts{"Single", "Split Double", "Split Double - Free Text"};

    // The numbered texts differ per section, so find() can tell sections apart.
    static QString heading(int k) { return QStringLiteral("Heading %1").arg(k); }
    static QString body(int k) { return QStringLiteral("Body %1").arg(k); }

    // A frame with distinct fonts for every section, all headings and bodies empty.
    static SlideRecord slide(const QString& type, const Fields& fields = {})
    {
        // No heading or body text is set here, so only the frame prints unless a test adds
        // sections.
        Fields values{{"SlideFontColor", "16777215"},
                      {"CompanyNameHeaderText", "Menu"},
                      {"CompanyNameHeaderFontName", "DejaVu Serif"},
                      {"CompanyNameHeaderFontSize", "30"},
                      {"SlideSubHeaderText", "Today"},
                      {"SlideSubHeaderFontName", "DejaVu Sans"},
                      {"SlideSubHeaderTextFontSize", "16"},
                      {"SlideLineVisible", "True"},
                      {"SlideLineThickness", "2"},
                      {"SlideType", type}};
        // Section k gets a heading size of 12 + k and a body size of 8 + k. So section 1's heading
        // is 13 points and its body 9, which later height and size checks rely on.
        for (int k = 1; k <= 7; ++k) {
            const QString n = QString::number(k);
            values.insert("Section" + n + "HeaderFontName", "DejaVu Serif");
            values.insert("Section" + n + "HeaderFontSize", QString::number(12 + k));
            values.insert("Section" + n + "BodyFontName", "DejaVu Sans");
            values.insert("Section" + n + "BodyFontSize", QString::number(8 + k));
        }
        // Caller fields are inserted last and override any default, e.g. SlideLineVisible.
        for (auto it = fields.begin(); it != fields.end(); ++it)
            values.insert(it.key(), it.value());
        return SlideRecord(values);
    }

    // Both keys are always present, even for empty text, so an empty heading is stored as an empty
    // string, not left out.
    static Fields section(int k, const QString& headingText, const QString& bodyText)
    {
        const QString n = QString::number(k);
        return {{"Section" + n + "HeaderText", headingText},
                {"Section" + n + "BodyText", bodyText}};
    }

    // As the slide cycle prepares every slide: a cleared surface, then the drawing.
    void draw(const SlideRecord& record)
    {
        // Clearing and resetting the font first keeps prints and font from an earlier draw out of
        // this one, which matters in the loops that draw each layout in turn.
        surface.clear();
        surface.resetFont();
        SlideComposer::fncShowBoard(surface, record, state, clock);
    }

    // The frame's blank line is the third print; the body starts just below it.
    double bodyTop() const
    {
        const PrintedText& blank = surface.printed().at(2);
        return blank.y + blank.height;
    }

    // Returns the first print with exactly this text, or nothing. A repeated text yields its first
    // occurrence.
    std::optional<PrintedText> find(const QString& text) const
    {
        for (const PrintedText& p : surface.printed())
            if (p.text == text)
                return p;
        return std::nullopt;
    }

    // Checked first with notPrinted(), so printed() can hand out the print directly.
    QStringList notPrinted(const QStringList& texts) const
    {
        QStringList missing;
        for (const QString& text : texts)
            if (!find(text))
                missing << text;
        return missing;
    }

    // A missing text yields a default PrintedText rather than a crash. Callers run notPrinted()
    // first so the failure names the missing text.
    PrintedText printed(const QString& text) const { return find(text).value_or(PrintedText{}); }

    static double bottom(const PrintedText& p) { return p.y + p.height; }

    double width() const { return surface.scaleWidth(); }
    // The x that centres a text across the surface, e.g. width 1000 and text 200 give (1000 - 200)
    // / 2 = 400.
    double centred(const PrintedText& p) const { return (width() - p.width) / 2; }
    // Centres the text in the left half, since (W - 2w) / 4 = W / 4 - w / 2. E.g. W 1000 and w 200
    // give 150.
    double leftColumn(const PrintedText& p) const { return (width() - 2 * p.width) / 4; }
    // Centres the text on three quarters of the width, e.g. W 1000 and w 200 give 750 - 100 = 650.
    double rightColumn(const PrintedText& p) const { return width() * 0.75 - p.width / 2; }

    // Numbers of the visible line objects, ascending from 1 to SlideSurface::lineCount.
    QList<int> visibleLines() const
    {
        QList<int> shown;
        for (int n = 1; n <= SlideSurface::lineCount; ++n)
            if (surface.line(n).visible)
                shown << n;
        return shown;
    }

private slots:
    void init()
    {
        // Positions are compared in the surface's own scale, so width() reads scaleWidth() instead
        // of assuming the pixel size.
        surface.resize(QSize(1280, 720));
        state = BoardState();
    }

    // filled lists the sections given a heading. Every other section keeps its body but gets an
    // empty heading.
    void singleSpacesDrawnSectionsWithSeparatorsBetween_data()
    {
        QTest::addColumn<QList<int>>("filled");
        QTest::addColumn<QString>("lineVisible");
        // A drawn heading after the first stands 600 below the end of the previous drawn body,
        // with its separator 200 below that end.
        QTest::newRow("sections 1 and 2 are 600 apart with Line1 between")
            << QList<int>{1, 2} << "True";
        // Line k-1 belongs to section k, so skipping section 2 hides Line1 and puts Line2 above
        // section 3.
        QTest::newRow("a skipped section 2 leaves Line1 hidden and puts Line2 above section 3")
            << QList<int>{1, 3} << "True";
        // Section 2 is measured from the body top, so it stands 600 below it, with Line1 at 200.
        QTest::newRow("section 2 without section 1 still gets its gap and Line1 below the frame")
            << QList<int>{2} << "True";
        QTest::newRow("seven sections use all six separators")
            << QList<int>{1, 2, 3, 4, 5, 6, 7} << "True";
        QTest::newRow("without lines the gaps stay the same") << QList<int>{1, 3, 7} << "False";
        // Only the three frame prints remain.
        QTest::newRow("every heading empty leaves the frame alone") << QList<int>{} << "True";
    }

    void singleSpacesDrawnSectionsWithSeparatorsBetween()
    {
        QFETCH(QList<int>, filled);
        QFETCH(QString, lineVisible);
        // Every section has a body, so a skipped one would show if its body were drawn.
        Fields fields{{"SlideLineVisible", lineVisible}};
        for (int k = 1; k <= 7; ++k) {
            // Section 1's body has a second line, so later sections must be measured from the end
            // of the whole body, not its first line.
            const QString bodyText = k == 1 ? body(k) + "\r\nsecond line" : body(k);
            // An empty heading marks a section as skipped, even though its body is still in the
            // record.
            fields.insert(section(k, filled.contains(k) ? heading(k) : QString(), bodyText));
        }
        draw(slide("Single", fields));
        QStringList expected;
        for (int k : filled)
            expected << heading(k) << body(k);
        if (filled.contains(1))
            expected << "second line";
        QCOMPARE(notPrinted(expected), QStringList());

        // end holds the bottom of the last drawn body. A skipped section leaves it unchanged, so
        // the next drawn section is measured from the last one drawn.
        double end = bodyTop();
        QList<int> expectedLines;
        for (int k = 1; k <= 7; ++k) {
            if (!filled.contains(k)) {
                QVERIFY2(!find(body(k)), qPrintable(body(k) + " of a skipped section is drawn"));
                continue;
            }
            const PrintedText head = printed(heading(k));
            if (k >= 2) {
                QCOMPARE(head.y, end + 600);
                if (lineVisible == "True") {
                    // The separator for section k spans the full width, level at end + 200.
                    const LineObject& line = surface.line(k - 1);
                    QCOMPARE(line.y1, end + 200);
                    QCOMPARE(line.y2, end + 200);
                    QCOMPARE(line.x1, 0.0);
                    QCOMPARE(line.x2, width());
                    expectedLines << k - 1;
                }
            } else {
                // Section 1 starts right at the body top, with no gap.
                QCOMPARE(head.y, end);
            }
            QCOMPARE(head.x, centred(head));
            const PrintedText first = printed(body(k));
            QCOMPARE(first.y, bottom(head));
            QCOMPARE(first.x, centred(first));
            end = bottom(k == 1 ? printed("second line") : first);
        }
        // Checked after the loop, so lines of skipped sections must stay hidden as well.
        QCOMPARE(visibleLines(), expectedLines);
        if (filled.isEmpty())
            QCOMPARE(surface.printed().size(), 3);
    }

    void shownLinesTakeTheTextColourAndThickness_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("line");
        QTest::newRow("a separator of Single") << "Single" << 1;
        QTest::newRow("the divider of Split Double") << "Split Double" << 7;
        QTest::newRow("the divider of the free text layout") << "Split Double - Free Text" << 7;
    }

    void shownLinesTakeTheTextColourAndThickness()
    {
        QFETCH(QString, type);
        QFETCH(int, line);
        // The colour number 65280 must reach the line as QColor(0, 255, 0), and the thickness as a
        // border width of 7.
        Fields fields{{"SlideFontColor", "65280"}, {"SlideLineThickness", "7"}};
        fields.insert(section(1, heading(1), body(1)));
        fields.insert(section(2, heading(2), body(2)));
        draw(slide(type, fields));
        QCOMPARE(visibleLines(), QList<int>{line});
        QCOMPARE(surface.line(line).borderColor, QColor(0, 255, 0));
        QCOMPARE(surface.line(line).borderWidth, 7);
    }

    void aThicknessThatIsNoNumberStopsAtTheFirstLine_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("thickness");
        QTest::addColumn<QStringList>("drawnBeforeTheStop");
        // Single draws its first line only before section 2, so section 1 is printed before the
        // bad thickness is read.
        QTest::newRow("Single stops at the separator above section 2")
            << "Single"
            << "thick" << QStringList{heading(1), body(1)};
        // An empty thickness must fail just like text that is no number.
        QTest::newRow("an empty thickness is no number either")
            << "Single"
            << "" << QStringList{heading(1), body(1)};
        // Split Double draws its divider before any section, so nothing past the frame is printed.
        QTest::newRow("Split Double stops at the divider before any section")
            << "Split Double"
            << "thick" << QStringList{};
        QTest::newRow("the free text layout stops at the divider") << "Split Double - Free Text"
                                                                   << "thick" << QStringList{};
    }

    void aThicknessThatIsNoNumberStopsAtTheFirstLine()
    {
        QFETCH(QString, type);
        QFETCH(QString, thickness);
        QFETCH(QStringList, drawnBeforeTheStop);
        Fields fields{{"SlideLineThickness", thickness}};
        fields.insert(section(1, heading(1), body(1)));
        fields.insert(section(2, heading(2), body(2)));
        const SlideRecord record = slide(type, fields);
        // DbError propagates out of draw(), and whatever was printed before it stays on the
        // surface.
        QVERIFY_THROWS_EXCEPTION(DbError, draw(record));
        QStringList drawn;
        // Starting at index 3 skips the frame prints, leaving only the texts drawn before the
        // throw.
        for (qsizetype i = 3; i < surface.printed().size(); ++i)
            drawn << surface.printed()[i].text;
        QCOMPARE(drawn, drawnBeforeTheStop);
        // No line is left visible once the thickness fails to parse.
        QVERIFY(visibleLines().isEmpty());
    }

    void withoutLinesTheThicknessIsNeverRead()
    {
        Fields fields{{"SlideLineVisible", "False"}, {"SlideLineThickness", "thick"}};
        fields.insert(section(1, heading(1), body(1)));
        fields.insert(section(2, heading(2), body(2)));
        // With lines off, a thickness that is no number causes no DbError in any layout, and
        // section 2 still prints.
        for (const QString& type : layouts) {
            draw(slide(type, fields));
            QVERIFY2(find(body(2)), qPrintable(type));
            QVERIFY(visibleLines().isEmpty());
        }
    }

    void splitDoubleKeepsRightHeadingsLevelWithTheirPartners()
    {
        Fields fields;
        // Section 1's body has three lines, so section 2 must start 400 below the last one, "left
        // body".
        fields.insert(section(1, heading(1), body(1) + "\r\nlong\r\nleft body"));
        fields.insert(section(2, heading(2), body(2)));
        fields.insert(section(3, heading(3), body(3)));
        // A right body longer than its left partner's runs into the next right section.
        fields.insert(section(4, heading(4), body(4) + "\r\na\r\nb\r\nc\r\nd\r\ne\r\nf"));
        fields.insert(section(5, heading(5), body(5)));
        fields.insert(section(6, heading(6), body(6)));
        // Section 7 is the footer here: its body has no place.
        fields.insert(section(7, QString(), body(7)));
        draw(slide("Split Double", fields));
        QStringList expected{"left body", "f"};
        for (int k = 1; k <= 6; ++k)
            expected << heading(k) << body(k);
        QCOMPARE(notPrinted(expected), QStringList());

        QCOMPARE(printed(heading(1)).y, bodyTop());
        // Each left heading after the first stands 400 below the previous left body's end.
        QCOMPARE(printed(heading(2)).y, bottom(printed("left body")) + 400);
        QCOMPARE(printed(heading(3)).y, bottom(printed(body(2))) + 400);
        // Section k + 3 is the right partner of section k: level with it, and centred on three
        // quarters of the width.
        for (int k = 1; k <= 3; ++k) {
            const PrintedText left = printed(heading(k));
            const PrintedText right = printed(heading(k + 3));
            QCOMPARE(right.y, left.y);
            QCOMPARE(left.x, leftColumn(left));
            QCOMPARE(right.x, rightColumn(right));
            const PrintedText leftBody = printed(body(k));
            const PrintedText rightBody = printed(body(k + 3));
            QCOMPARE(leftBody.y, bottom(left));
            QCOMPARE(rightBody.y, bottom(right));
            QCOMPARE(leftBody.x, leftColumn(leftBody));
            QCOMPARE(rightBody.x, rightColumn(rightBody));
        }
        // Confirms the overlap: "f" ends below the top of heading 5, because the right headings
        // follow their left partners.
        QVERIFY(bottom(printed("f")) > printed(heading(5)).y);
        QVERIFY(!find(body(7)));
    }

    // probe is the section whose heading is measured, and above is the text whose bottom it is
    // measured from.
    void aSectionAfterASkippedOneStandsWhereItWouldHave_data()
    {
        QTest::addColumn<QList<int>>("filled");
        QTest::addColumn<int>("probe");
        QTest::addColumn<QString>("above"); // the line it follows; empty for the body top
        QTest::addColumn<double>("gap");
        // A right section stands where its left partner would, so with section 1 empty, section 4
        // starts at the body top.
        QTest::newRow("section 4 without section 1 starts at the body top")
            << QList<int>{4} << 4 << QString() << 0.0;
        QTest::newRow("section 4 without section 1 but with section 2 still starts at the top")
            << QList<int>{2, 4} << 4 << QString() << 0.0;
        QTest::newRow("section 5 without section 2 stands 400 below section 1")
            << QList<int>{1, 5} << 5 << body(1) << 400.0;
        QTest::newRow("section 6 without sections 2 and 3 stands 400 below section 1")
            << QList<int>{1, 6} << 6 << body(1) << 400.0;
        // Section 5 stands where section 2 would, one 400 gap below the body top.
        QTest::newRow("section 5 alone stands 400 below the body top")
            << QList<int>{5} << 5 << QString() << 400.0;
        QTest::newRow("section 2 without section 1 still takes its 400 below the body top")
            << QList<int>{2} << 2 << QString() << 400.0;
        // A skipped section adds no gap of its own, so section 3 stands one 400 below section 1,
        // not two.
        QTest::newRow("section 3 without section 2 takes one 400 below section 1")
            << QList<int>{1, 3} << 3 << body(1) << 400.0;
    }

    void aSectionAfterASkippedOneStandsWhereItWouldHave()
    {
        QFETCH(QList<int>, filled);
        QFETCH(int, probe);
        QFETCH(QString, above);
        QFETCH(double, gap);
        Fields fields;
        for (int k : filled)
            fields.insert(section(k, heading(k), body(k)));
        draw(slide("Split Double", fields));
        QCOMPARE(notPrinted(above.isEmpty() ? QStringList{heading(probe)}
                                            : QStringList{heading(probe), above}),
                 QStringList());
        // With above empty, the reference is the body top.
        const double reference = above.isEmpty() ? bodyTop() : bottom(printed(above));
        const PrintedText head = printed(heading(probe));
        QCOMPARE(head.y, reference + gap);
        // No heading rises above the body top, whatever is skipped.
        QVERIFY(head.y >= bodyTop());
        // Sections 4 to 6 form the right column and sections 1 to 3 the left.
        QCOMPARE(head.x, probe >= 4 ? rightColumn(head) : leftColumn(head));
    }

    void splitDoubleDrawsAFilledHeadingWithoutBody()
    {
        Fields fields;
        fields.insert(section(1, heading(1), QString()));
        fields.insert(section(2, heading(2), body(2)));
        draw(slide("Split Double", fields));
        // A heading prints with an empty body, and the next section's 400 gap is measured from
        // that heading's bottom.
        QCOMPARE(printed(heading(2)).y, bottom(printed(heading(1))) + 400);
        // The three frame prints plus heading 1, heading 2 and body 2 make six.
        QCOMPARE(surface.printed().size(), 3 + 3);
    }

    void theDividerRunsDownTheMiddleOfTheBody_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("withSections");
        QTest::addColumn<QString>("lineVisible");
        QTest::newRow("Split Double with sections") << "Split Double" << true << "True";
        // The divider shows even when no section is drawn.
        QTest::newRow("Split Double without any section still shows it")
            << "Split Double" << false << "True";
        QTest::newRow("the free text layout without any column still shows it")
            << "Split Double - Free Text" << false << "True";
        QTest::newRow("no divider when lines are off") << "Split Double" << true << "False";
    }

    void theDividerRunsDownTheMiddleOfTheBody()
    {
        QFETCH(QString, type);
        QFETCH(bool, withSections);
        QFETCH(QString, lineVisible);
        Fields fields{{"SlideLineVisible", lineVisible}};
        if (withSections) {
            fields.insert(section(1, heading(1), body(1)));
            fields.insert(section(4, heading(4), body(4)));
        }
        draw(slide(type, fields));
        if (lineVisible == "False") {
            QVERIFY(visibleLines().isEmpty());
            return;
        }
        QCOMPARE(visibleLines(), QList<int>{7});
        const LineObject& divider = surface.line(7);
        QCOMPARE(divider.x1, width() / 2);
        QCOMPARE(divider.x2, width() / 2);
        // The divider runs from the body top to the same distance above the bottom. E.g. with
        // height 1000 and body top 300, it runs from 300 to 700.
        QCOMPARE(divider.y1, bodyTop());
        QCOMPARE(divider.y2, surface.scaleHeight() - bodyTop());
    }

    void freeTextUnderlinesHeadingsAndAlignsBodiesLeft()
    {
        Fields fields;
        fields.insert(section(1, heading(1), body(1) + "\r\nleft two"));
        fields.insert(section(2, heading(2), body(2) + "\r\nright two"));
        // Sections 3 to 6 have no place in this layout.
        fields.insert(section(3, heading(3), body(3)));
        fields.insert(section(4, heading(4), body(4)));
        draw(slide("Split Double - Free Text", fields));
        QCOMPARE(notPrinted({heading(1), heading(2), body(1), body(2), "left two", "right two"}),
                 QStringList());

        const PrintedText left = printed(heading(1));
        const PrintedText right = printed(heading(2));
        QCOMPARE(left.y, bodyTop());
        QCOMPARE(right.y, bodyTop());
        QCOMPARE(left.x, leftColumn(left));
        QCOMPARE(right.x, rightColumn(right));
        // Headings in this layout are underlined; the body check below expects bodies not to be.
        QVERIFY(left.font.underline());
        QVERIFY(right.font.underline());

        // Each column's body lines start at a fixed share of the width, 2% for the left and 52%
        // for the right, rather than centred.
        const struct {
            QString first, second;
            double edge;
            PrintedText head;
        } columns[] = {{body(1), "left two", 0.02, left}, {body(2), "right two", 0.52, right}};
        for (const auto& column : columns) {
            const PrintedText first = printed(column.first);
            const PrintedText second = printed(column.second);
            // Body lines stack directly under their heading, each starting where the previous one
            // ended.
            QCOMPARE(first.y, bottom(column.head));
            QCOMPARE(second.y, bottom(first));
            QCOMPARE(first.x, width() * column.edge);
            QCOMPARE(second.x, width() * column.edge);
            QVERIFY(!first.font.underline());
        }
        QVERIFY(!find(heading(3)) && !find(body(3)) && !find(heading(4)) && !find(body(4)));
    }

    void freeTextDrawsAColumnOnlyWhenItHasABody_data()
    {
        QTest::addColumn<QString>("leftHeading");
        QTest::addColumn<QString>("leftBody");
        QTest::addColumn<QString>("rightHeading");
        QTest::addColumn<QString>("rightBody");
        QTest::addColumn<QStringList>("drawn");
        // A column is drawn only when its body has text. A heading alone prints nothing.
        QTest::newRow("an empty right body hides the right column even with a heading")
            << heading(1) << body(1) << heading(2) << QString() << QStringList{heading(1), body(1)};
        // An empty heading is still printed as an empty text, so the body starts one heading line
        // below the body top.
        QTest::newRow("an empty left heading still takes one line above its body")
            << QString() << body(1) << QString() << QString() << QStringList{QString(), body(1)};
        // With the left body empty, the right column takes the first place below the frame.
        QTest::newRow("the right column alone starts at the body top")
            << heading(1) << QString() << heading(2) << body(2) << QStringList{heading(2), body(2)};
    }

    void freeTextDrawsAColumnOnlyWhenItHasABody()
    {
        QFETCH(QString, leftHeading);
        QFETCH(QString, leftBody);
        QFETCH(QString, rightHeading);
        QFETCH(QString, rightBody);
        QFETCH(QStringList, drawn);
        Fields fields;
        fields.insert(section(1, leftHeading, leftBody));
        fields.insert(section(2, rightHeading, rightBody));
        draw(slide("Split Double - Free Text", fields));
        // mid(3) drops the three frame prints.
        const QList<PrintedText> body = surface.printed().mid(3);
        QStringList texts;
        for (const PrintedText& p : body)
            texts << p.text;
        QCOMPARE(texts, drawn);
        // The heading line, visible or not, is one line of the heading font.
        QCOMPARE(body[0].y, bodyTop());
        QCOMPARE(body[1].y, bottom(body[0]));
        // The printed heading is section 1's at 13 points, unless the left body is empty and
        // section 2's at 14 points prints instead. The expected height is measured in that font.
        surface.setFont("DejaVu Serif", leftBody.isEmpty() ? 14 : 13);
        QCOMPARE(body[0].height, surface.textHeight());
    }

    void bodyLinesEndAtEveryLineBreak_data()
    {
        QTest::addColumn<QString>("bodyText");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("CR LF between two lines") << "one\r\ntwo" << QStringList{"one", "two"};
        // A trailing line break gives a final empty line, so "one\r\ntwo\r\n" prints three lines.
        QTest::newRow("a trailing CR LF gives one more empty line")
            << "one\r\ntwo\r\n"
            << QStringList{"one", "two", ""};
        QTest::newRow("CR LF alone gives two empty lines") << "\r\n" << QStringList{"", ""};
        // Bodies written by other tools end their lines with LF, or CR, alone.
        QTest::newRow("a lone LF ends a line") << "one\ntwo" << QStringList{"one", "two"};
        QTest::newRow("a lone CR ends a line") << "one\rtwo" << QStringList{"one", "two"};
        // LF followed by CR counts as two separate breaks, leaving an empty line between.
        QTest::newRow("LF CR is two line ends") << "one\n\rtwo" << QStringList{"one", "", "two"};
        QTest::newRow("mixed line ends") << "one\r\ntwo\nthree\n"
                                         << QStringList{"one", "two", "three", ""};
        QTest::newRow("blanks are kept") << "  one  " << QStringList{"  one  "};
        // An empty body prints no line at all, not one empty line.
        QTest::newRow("an empty body gives no line") << "" << QStringList{};
    }

    void bodyLinesEndAtEveryLineBreak()
    {
        QFETCH(QString, bodyText);
        QFETCH(QStringList, lines);
        // Every layout must split the body the same way.
        for (const QString& type : layouts) {
            draw(slide(type, section(1, heading(1), bodyText)));
            const QList<PrintedText>& printed = surface.printed();
            QStringList texts;
            double y = 0;
            // After the frame, the heading sets y to its own bottom, and each body line must start
            // where the previous print ended.
            for (qsizetype i = 3; i < printed.size(); ++i) {
                if (printed[i].text == heading(1)) {
                    y = bottom(printed[i]);
                    continue;
                }
                QCOMPARE(printed[i].y, y);
                // 9 points is section 1's body size, 8 + 1, from slide().
                QCOMPARE(printed[i].font.pointSizeF(), 9.0);
                texts << printed[i].text;
                y = bottom(printed[i]);
            }
            QVERIFY2(texts == lines, qPrintable(type + ": " + texts.join('|')));
        }
    }
};

// QTEST_MAIN builds the application and runs every private slot. The moc include is needed for the
// Q_OBJECT class declared in this .cpp.
QTEST_MAIN(TestSlideLayouts)
#include "tst_slidelayouts.moc"
