/*
 * Checks that a saved slide drawn by the board's SlideCycle, by SlidePreview and by
 * SlidePngExporter gives the same pixels, within edgeBlending levels per channel. init() builds a
 * fresh install, a fixed clock, a local page server written in as the weather site, and a
 * non-picture background file before each test; cleanup() drops them afterwards. Each data row
 * adds one slide, with its fields, to the install before the three drawings are compared at one
 * size.
 */
#include "BoardQueries.h"
#include "Clock.h"
#include "PageServer.h"
#include "ReaderRecordset.h"
#include "SlideCycle.h"
#include "SlidePngExporter.h"
#include "SlidePreview.h"
#include "SlideSurface.h"
#include "TestInstall.h"

#include <QtTest>
#include <memory>

using Fields = QHash<QString, QVariant>;

// One saved slide drawn by the board, the slide manager's preview and the render tool: all three
// show the same pixels.
class TestDrawingPaths : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestInstall> install;
    // Serves one fixed HTTP answer; its address is stored as the WeatherSiteAddress property.
    std::unique_ptr<PageServer> weatherSite;
    std::unique_ptr<QTemporaryDir> scratch;
    // Fixed in init(), so any date or time a slide shows is drawn alike by all three paths.
    Clock clock;
    const QSize size{640, 360};

    // The first line in a font drawn on a thread may blend its edges a few levels apart from the
    // lines after it; a word, a message, a line or a time drawn otherwise differs by far more.
    static constexpr int edgeBlending = 10;

    // Both sides are converted to RGB32 first, since the exported PNG and the composed surface may
    // come in different formats. Alpha is ignored and the images are assumed equal in size, which
    // the callers check first.
    static int largestDifference(const QImage& a, const QImage& b)
    {
        const QImage one = a.convertToFormat(QImage::Format_RGB32);
        const QImage other = b.convertToFormat(QImage::Format_RGB32);
        int largest = 0;
        for (int y = 0; y < one.height(); ++y)
            for (int x = 0; x < one.width(); ++x) {
                const QRgb p = one.pixel(x, y), q = other.pixel(x, y);
                largest =
                    std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                              std::abs(qBlue(p) - qBlue(q))});
            }
        return largest;
    }

    // Opens the connection, the day's slides and the board in that order, then waits for the
    // drawing to finish; on timeout it returns a null image, which fails the size check.
    QImage drawnByTheBoard()
    {
        SlideSurface surface;
        surface.resize(size);
        SlideCycle cycle(install->folder(), surface, clock);
        // The temperature comes from this function instead of the page server, giving the same
        // "72" the preview is handed.
        cycle.setTemperatureSource([] { return QStringLiteral("72"); });
        cycle.openConnection();
        cycle.openDaySlides();
        cycle.fncLoadBoard();
        if (!QTest::qWaitFor([&] { return !cycle.isPreparing(); }))
            return {};
        return surface.composed();
    }

    QImage drawnByThePreview()
    {
        // The preview is given the first of all slides, the only one in most tests.
        const auto slides = BoardQueries::openAllSlides(install->db());
        SlidePreview preview(install->folder(), clock);
        preview.setBoardSize(size);
        preview.setTemperature(QStringLiteral("72"));
        preview.draw(slides->current());
        return preview.picture();
    }

    QImage drawnByTheRenderTool()
    {
        SlidePngExporter exporter(install->folder(), clock);
        const QStringList files = exporter.render(scratch->path(), size, clock.now(), false);
        // Exactly one file is expected for one slide; anything else gives a null image and fails
        // the size check.
        return files.size() == 1 ? QImage(files.first()) : QImage();
    }

private slots:
    void init()
    {
        install = std::make_unique<TestInstall>();
        scratch = std::make_unique<QTemporaryDir>();
        clock.setFixed(QDateTime(QDate(2026, 3, 4), QTime(12, 0)));
        weatherSite = std::make_unique<PageServer>(
            PageServer::Behaviour::Answer,
            QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 17\r\nConnection: close\r\n\r\n"
                       "Temp: >72.5&deg;F"));
        BoardQueries::writeProperty(install->db(), "WeatherSiteAddress", weatherSite->address());
        // Text in a .jpg file: the picture the "no picture" row names as its background.
        QFile broken(install->folder().backgroundFile("Broken.jpg"));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("this is no JPEG");
    }

    void cleanup()
    {
        install.reset();
        weatherSite.reset();
        scratch.reset();
    }

    void theBoardThePreviewAndTheRenderToolDrawASlideAlike_data()
    {
        QTest::addColumn<Fields>("fields");
        const Fields footer{{"Section7HeaderText", "Open daily"},
                            {"Section7HeaderFontName", "DejaVu Sans"},
                            {"Section7HeaderFontSize", "12"}};
        QTest::newRow("Single, with a separator")
            << Fields{{"SlideLineVisible", "True"},
                      {"SlideLineThickness", "2"},
                      {"CompanyNameHeaderFontSize", "60"},
                      {"Section2HeaderText", "Salads"},
                      {"Section2HeaderFontName", "DejaVu Serif"},
                      {"Section2HeaderFontSize", "14"},
                      {"Section2BodyText", "Green\r\nGreek"},
                      {"Section2BodyFontName", "DejaVu Sans"},
                      {"Section2BodyFontSize", "10"}};
        // The three rows built from footer copy it and merge their own fields over it.
        Fields split = footer;
        split.insert({{"SlideType", "Split Double"},
                      {"SlideLineVisible", "True"},
                      {"SlideLineThickness", "2"},
                      {"ShowDateTime", -1},
                      {"ShowCurrentTemp", -1},
                      {"Section4HeaderText", "Drinks"},
                      {"Section4HeaderFontName", "DejaVu Sans"},
                      {"Section4HeaderFontSize", "14"},
                      {"Section4BodyText", "Coffee\r\nTea"},
                      {"Section4BodyFontName", "DejaVu Sans"},
                      {"Section4BodyFontSize", "10"}});
        QTest::newRow("Split Double, its footer telling the time and temperature") << split;
        Fields freeText = footer;
        freeText.insert({{"SlideType", "Split Double - Free Text"},
                         {"ShowDateTime", -1},
                         {"Section2HeaderText", "More"},
                         {"Section2HeaderFontName", "DejaVu Sans"},
                         {"Section2HeaderFontSize", "14"},
                         {"Section2BodyText", "Right text"},
                         {"Section2BodyFontName", "DejaVu Sans"},
                         {"Section2BodyFontSize", "10"}});
        QTest::newRow("Split Double - Free Text") << freeText;
        // The board falls back to its default picture and writes its message over it; the other
        // two must do the same.
        QTest::newRow("a missing picture: the board message over the default picture")
            << Fields{{"SlideBackGroundImage", "Nope.jpg"}};
        QTest::newRow("a file that is no picture: the board message over black")
            << Fields{{"SlideBackGroundImage", "Broken.jpg"}};
        Fields emptyLists = footer;
        emptyLists.insert({{"SlideType", "Split Double"},
                           {"Section1BodyText", ""},
                           {"Section4HeaderText", "Nothing yet"},
                           {"Section4HeaderFontName", "DejaVu Sans"},
                           {"Section4HeaderFontSize", "14"},
                           {"Section4BodyFontName", "DejaVu Sans"},
                           {"Section4BodyFontSize", "10"}});
        QTest::newRow("an empty list under each heading") << emptyLists;
        // A font size that is not a number stops the drawing part way; all three must stop at the
        // same point.
        QTest::newRow("a drawing that stops at a size that is no number")
            << Fields{{"Section1HeaderFontSize", "big"}};
    }

    void theBoardThePreviewAndTheRenderToolDrawASlideAlike()
    {
        QFETCH(Fields, fields);
        install->addSlide("Lunch", fields);

        const QImage board = drawnByTheBoard();
        QCOMPARE(board.size(), size);
        const QImage preview = drawnByThePreview();
        QCOMPARE(preview.size(), size);
        QVERIFY2(largestDifference(preview, board) <= edgeBlending, "the preview differs");
        const QImage rendered = drawnByTheRenderTool();
        QCOMPARE(rendered.size(), size);
        QVERIFY2(largestDifference(rendered, board) <= edgeBlending, "the render tool differs");
    }

    void aBoardMessageLeftByASlideThatStoppedShowsOnTheNextInBoardAndRenderTool()
    {
        // Slide A stops on its bad size after its missing picture has set the board message.
        install->addSlide(
            "A", {{"SlideBackGroundImage", "Nope.jpg"}, {"Section1HeaderFontSize", "big"}});
        install->addSlide("B");

        SlideSurface surface;
        surface.resize(size);
        SlideCycle cycle(install->folder(), surface, clock);
        cycle.openConnection();
        cycle.openDaySlides();
        cycle.fncLoadBoard();
        QTRY_VERIFY(!cycle.isPreparing());
        // Advances the board to its next slide, B, drawn asynchronously like the first.
        cycle.timer2Tick();
        QTRY_COMPARE(cycle.shownSlideName(), QString("B"));
        QTRY_VERIFY(!cycle.isPreparing());
        // The message A left is the first text B prints.
        QCOMPARE(surface.printed().first().text, QString("Backgound Image Not Found"));

        SlidePngExporter exporter(install->folder(), clock);
        const QStringList files = exporter.render(scratch->path(), size, clock.now(), false);
        // Both slides are rendered, in order, so files[1] is B, with A's message carried over as
        // on the board.
        QCOMPARE(files.size(), 2);
        QVERIFY2(largestDifference(QImage(files[1]), surface.composed()) <= edgeBlending,
                 "the render tool differs");
    }
};

QTEST_MAIN(TestDrawingPaths)
#include "tst_drawingpaths.moc"
