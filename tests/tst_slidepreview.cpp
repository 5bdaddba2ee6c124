/*
 * Checks the slide preview beside the editor. It must redraw as controls change, match pixel for
 * pixel the PNG the exporter writes for the saved slide, print the temperature read from a local
 * page server, turn with the screen, and draw a new slide before its colours are picked. Each test
 * adds slides through install, opens the window, drives controls through c(), and polls the
 * preview with QTRY_ macros until the redrawn picture or printed text appears.
 */
#include "BoardQueries.h"
#include "LogCapture.h"
#include "PageServer.h"
#include "SlideManagerFixture.h"
#include "SlidePngExporter.h"
#include "SlidePreview.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

// The preview beside the editor, drawn as the board draws the slide.
class TestSlidePreview : public SlideManagerFixture
{
    Q_OBJECT

private slots:
    void thePreviewFollowsTheEditorAndMatchesTheRenderTool()
    {
        install->addSlide("A", {{"Section1HeaderText", "Soups"},
                                {"Section1HeaderFontSize", "28"},
                                {"Section1HeaderFontName", "DejaVu Sans"}});
        QVERIFY(open());
        // The preview and the exporter below both draw at 640×360, so their images can be compared
        // directly.
        window->picPreview->setBoardSize(QSize(640, 360));
        c().lineEdit("Text7")->setText("Salads");
        QTRY_VERIFY(!window->picPreview->picture().isNull());
        const QImage typed = window->picPreview->picture();
        QCOMPARE(typed.size(), QSize(640, 360));

        // Command3 writes the typed "Salads" to the database, so the exporter, which works from
        // the install folder, draws the same text the preview shows.
        click(c().Command3);
        SlidePngExporter exporter(install->folder(), clock);
        QTemporaryDir output;
        const QStringList files =
            exporter.render(output.path(), QSize(640, 360), clock.now(), true);
        // One slide in the install gives exactly one file.
        QCOMPARE(files.size(), 1);
        QImage rendered(files.first());
        // Both images are converted to RGB32 first, so a difference in pixel format alone cannot
        // fail the comparison.
        QCOMPARE(rendered.convertToFormat(QImage::Format_RGB32),
                 typed.convertToFormat(QImage::Format_RGB32));

        c().lineEdit("Text7")->setText("Pasta");
        // A later edit must still change the picture, so the preview keeps following the editor
        // after a save.
        QTRY_VERIFY(window->picPreview->picture() != typed);
    }

    void thePreviewShowsTheTemperatureTheBoardWould()
    {
        // The body is 17 bytes long, matching Content-Length. The reading 72.5 is expected to
        // appear in the footer as "72° F".
        PageServer site(PageServer::Behaviour::Answer,
                        QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 17\r\nConnection: "
                                   "close\r\n\r\nTemp: >72.5&deg;F"));
        BoardQueries::writeProperty(install->db(), "WeatherSiteAddress", site.address());
        // -1 turns the temperature on, the same value a ticked box is stored as in the saving
        // tests.
        install->addSlide("A", {{"SlideType", "Split Double"},
                                {"ShowCurrentTemp", -1},
                                {"Section4HeaderFontSize", "14"},
                                {"Section4BodyFontSize", "10"},
                                {"Section7HeaderFontSize", "12"}});
        QVERIFY(open());
        const auto footerShowsIt = [this] {
            for (const PrintedText& print : window->picPreview->surface().printed())
                if (print.text.endsWith(QString::fromUtf8("72\u00b0 F")))
                    return true;
            return false;
        };
        QTRY_VERIFY(footerShowsIt());
        // However many times the preview redraws, the page is asked for once.
        QCOMPARE(site.requestLines().size(), 1);
    }
    // Shown upright as the turned screen shows it, in the turned screen's proportions.
    void thePreviewFollowsTheScreensTurn()
    {
        install->addSlide("A");
        QVERIFY(open());
        SlidePreview* preview = window->picPreview;
        preview->setBoardSize(QSize(640, 360));
        QTRY_VERIFY(!preview->picture().isNull());
        const QImage landscape = preview->picture();
        preview->setRotation(90);
        // A quarter turn swaps the sides to 360×640.
        QCOMPARE(preview->picture().size(), QSize(360, 640));
        // With the turned proportions, width 90 gives 90 × 640 / 360 = 160.
        QCOMPARE(preview->heightForWidth(90), 160);
        preview->setRotation(180);
        // A half turn shows the same upright picture as no turn.
        QCOMPARE(preview->picture(), landscape);
        // Back in landscape proportions, 160 × 360 / 640 = 90.
        QCOMPARE(preview->heightForWidth(160), 90);
    }

    // A new slide has no colour nor background until they are picked; its preview still shows
    // what is typed, and the missing colour is not logged.
    void aNewSlideIsPreviewedAsItIsTyped()
    {
        install->addSlide("A");
        QVERIFY(open());
        window->picPreview->setBoardSize(QSize(640, 360));
        // Command1 blanks the editor for a new slide.
        click(c().Command1);
        // Capturing starts here, so only what typing the new slide logs is checked.
        LogCapture log;
        QTest::keyClicks(c().Text3, "Garden Kitchen");
        c().combo(1)->setCurrentIndex(c().combo(1)->findText("24"));
        c().combo(2)->setEditText("DejaVu Sans");
        c().combo(3)->setCurrentIndex(c().combo(3)->findText("12"));
        const auto printed = [this] {
            for (const PrintedText& print : window->picPreview->surface().printed())
                if (print.text == "Garden Kitchen")
                    return true;
            return false;
        };
        QTRY_VERIFY(printed());
        for (const QString& line : log.lines())
            QVERIFY2(!line.contains("SlideFontColor"), qPrintable(line));
        // The preview's stand-ins are not entered for the user.
        QVERIFY(shown("Text4").isEmpty());
        // Combo35 stays empty too.
        QVERIFY(shown("Combo35").isEmpty());
    }
};

QTEST_MAIN(TestSlidePreview)
#include "tst_slidepreview.moc"
