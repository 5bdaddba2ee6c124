/*
 * Tests the frame printed at the top of every slide: the header, the sub-header and a blank line,
 * stacked from y = 0 and measured against font line heights. It also checks that the board message
 * replaces the header, that guide lines left from a previous slide are hidden, that a non-numeric
 * size raises DbError part-way through, and that printing paints real pixels. frame() builds a
 * Single slide whose only content is this frame.
 */
#include "BoardState.h"
#include "Clock.h"
#include "DbError.h"
#include "SlideComposer.h"
#include "SlideRecord.h"
#include "SlideSurface.h"

#include <QtTest>

// The frame every slide shares, measured in twips from what was printed.
class TestSlideFrame : public QObject
{
    Q_OBJECT

    SlideSurface surface;
    BoardState state;
    Clock clock;

    static SlideRecord frame(const QString& header, const QString& sub)
    {
        // Colour value 255 is expected to print as pure red, as the colour check and the red-pixel
        // count both assume.
        return SlideRecord({{"SlideFontColor", "255"},
                            {"CompanyNameHeaderText", header},
                            {"CompanyNameHeaderFontName", "DejaVu Serif"},
                            {"CompanyNameHeaderFontSize", "40"},
                            {"SlideSubHeaderText", sub},
                            {"SlideSubHeaderFontName", "DejaVu Sans"},
                            {"SlideSubHeaderTextFontSize", "18"},
                            {"SlideLineVisible", "True"},
                            {"SlideLineThickness", "3"},
                            {"SlideType", "Single"}});
    }

    // Changes the surface's current font, so tests call it only after fncShowBoard has drawn.
    double lineHeight(const QString& face, double points)
    {
        surface.setFont(face, points);
        return surface.textHeight();
    }

private slots:
    void init()
    {
        surface.resize(QSize(1280, 720));
        state = BoardState();
    }

    void headerSubHeaderAndBlankLineStackFromTheTop()
    {
        SlideComposer::fncShowBoard(surface, frame("Menu", "Today"), state, clock);
        const double header = lineHeight("DejaVu Serif", 40);
        const double sub = lineHeight("DejaVu Sans", 18);
        // The blank line below the sub-header is printed at DejaVu Sans 10 points.
        const double blank = lineHeight("DejaVu Sans", 10);
        const QList<PrintedText>& printed = surface.printed();
        QCOMPARE(printed.size(), 3);
        QCOMPARE(printed[0].text, QString("Menu"));
        QCOMPARE(printed[0].y, 0.0);
        QCOMPARE(printed[0].x, (surface.scaleWidth() - printed[0].width) / 2);
        QCOMPARE(printed[0].color, QColor(255, 0, 0));
        QCOMPARE(printed[1].y, header);
        QCOMPARE(printed[1].font.family(), QString("DejaVu Sans"));
        QCOMPARE(printed[2].text, QString());
        QCOMPARE(printed[2].font.pointSizeF(), 10.0);
        // After the frame, the drawing position sits below all three lines, which is where
        // sections begin.
        QCOMPARE(surface.currentY(), header + sub + blank);
        QCOMPARE(state.lineVisible, true);
        // The line thickness is carried into the board state as the record's text "3".
        QCOMPARE(state.lineThickness, QString("3"));
        QVERIFY(surface.isVisible());
    }

    void emptyTextsStillTakeTheirLines()
    {
        SlideComposer::fncShowBoard(surface, frame("", ""), state, clock);
        // Empty texts still advance by their full line heights.
        QCOMPARE(surface.printed()[1].y, lineHeight("DejaVu Serif", 40));
        QCOMPARE(surface.currentY(), lineHeight("DejaVu Serif", 40) +
                                         lineHeight("DejaVu Sans", 18) +
                                         lineHeight("DejaVu Sans", 10));
    }

    void theBoardMessageTakesTheHeadersPlace()
    {
        // The message is printed in place of the header, with the header's font and centring.
        state.boardMessage = "Backgound Image Not Found";
        SlideComposer::fncShowBoard(surface, frame("Menu", "Today"), state, clock);
        const PrintedText& top = surface.printed()[0];
        QCOMPARE(top.text, QString("Backgound Image Not Found"));
        QCOMPARE(top.y, 0.0);
        QCOMPARE(top.x, (surface.scaleWidth() - top.width) / 2);
        QCOMPARE(top.font.family(), QString("DejaVu Serif"));
        QCOMPARE(top.font.pointSizeF(), 40.0);
        QCOMPARE(surface.printed()[1].text, QString("Today"));
    }

    void linesOfThePreviousSlideAreHidden()
    {
        surface.line(1).visible = true;
        surface.line(7).visible = true;
        SlideComposer::fncShowBoard(surface, frame("Menu", "Today"), state, clock);
        for (int n = 1; n <= SlideSurface::lineCount; ++n)
            QVERIFY(!surface.line(n).visible);
    }

    void aSizeThatIsNoNumberStopsTheDrawingThere()
    {
        SlideRecord slide = frame("Menu", "Today");
        slide.set("SlideSubHeaderTextFontSize", "big");
        QVERIFY_THROWS_EXCEPTION(DbError,
                                 SlideComposer::fncShowBoard(surface, slide, state, clock));
        // The header was printed before the sub-header's size failed to parse, so it stays on the
        // surface.
        QCOMPARE(surface.printed().size(), 1);
        QCOMPARE(surface.printed()[0].text, QString("Menu"));
    }

    void printedTextShowsOnTheImage()
    {
        // Makes the printed text paint into the surface image.
        surface.setVisible(true);
        SlideComposer::fncShowBoard(surface, frame("MMMM", ""), state, clock);
        const PrintedText& header = surface.printed()[0];
        // Dividing by 15 turns the twip measures into pixel coordinates on the 1280x720 image.
        const QRect box(int(header.x / 15), int(header.y / 15), int(header.width / 15),
                        int(header.height / 15));
        int red = 0;
        // Counts pixels inside the header box whose red component is above 128.
        for (int y = box.top(); y < box.bottom(); ++y)
            for (int x = box.left(); x < box.right(); ++x)
                red += qRed(surface.image().pixel(x, y)) > 128;
        QVERIFY2(red > 50, "the header's pixels are painted in the slide's colour");
        // A point near the top-left corner, left of the centred header, has no red in it.
        QCOMPARE(qRed(surface.image().pixel(5, 5)), 0);
    }
};

QTEST_MAIN(TestSlideFrame)
#include "tst_slideframe.moc"
