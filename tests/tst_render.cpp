/*
 * Tests how slides are drawn into PNG files, both in process through SlidePngExporter and through
 * the brevix-render program, which runs as a child process from the BREVIX_RENDER path. Each test
 * gets a fresh TestInstall, a new temporary folder whose out subfolder receives the pictures, and
 * a clock fixed at noon so the in-process drawings repeat. The layout test checks a picture
 * against the geometry SlideComposer records on a SlideSurface for the same stored slide:
 * near-white pixels must lie inside the boxes of printed texts and visible lines, and nowhere
 * else. The tool tests check the exit code, standard output and error, and the name-sorted files
 * written. They cover day and moment filters, rotation, menu prices, a chain board's slides and
 * refused input.
 */
#include "BoardQueries.h"
#include "BoardState.h"
#include "BrevixConfig.h"
#include "Clock.h"
#include "MenuItemStore.h"
#include "OfflineCopy.h"
#include "ReaderRecordset.h"
#include "SlideComposer.h"
#include "SlidePngExporter.h"
#include "SlideSurface.h"
#include "TestInstall.h"

#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QtTest>
#include <memory>

using Fields = QHash<QString, QVariant>;

// Slides drawn into PNG files, by the renderer and by the brevix-render program.
class TestRender : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestInstall> install;
    // A new temporary folder per test keeps the out folder empty at the start. When nothing
    // creates out, QDir lists no files there, which the refusal tests rely on.
    std::unique_ptr<QTemporaryDir> scratch;
    Clock clock;
    // Shared by the in-process renderer and geometryOf, so picture pixels and geometry boxes use
    // the same scale.
    const QSize size{640, 360};

    QString outFolder() const { return scratch->filePath("out"); }

    QStringList outFiles() const
    {
        // Sorted by name, so expected lists follow the numbered prefixes the renderer gives each
        // file.
        return QDir(outFolder()).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    }

    // White text blended into the red background keeps its green and blue high; the
    // background itself has little of either.
    static bool nearWhite(QRgb pixel) { return qGreen(pixel) > 200 && qBlue(pixel) > 200; }

    // The area is first intersected with the image, so boxes widened past an edge only count
    // pixels that exist. A box lying wholly outside the image counts 0.
    static int whiteIn(const QImage& image, const QRect& area)
    {
        int count = 0;
        const QRect inside = area & image.rect();
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            for (int x = inside.left(); x <= inside.right(); ++x)
                count += nearWhite(image.pixel(x, y));
        return count;
    }

    // Converts a box given in twips to pixels; toAlignedRect rounds outward to whole pixels. With
    // p twips per pixel, a box at x = 30p that is 10.5p wide covers pixels 30 to 40, a width of
    // 11.
    static QRect pixels(double x, double y, double width, double height)
    {
        const double p = SlideSurface::twipsPerPixel;
        return QRectF(x / p, y / p, width / p, height / p).toAlignedRect();
    }

    // Where the board's own drawing of the stored slide puts its texts and lines.
    std::unique_ptr<SlideSurface> geometryOf(const QString& name)
    {
        // Walks the stored slides in order until the name matches, and returns nullptr when none
        // does. The match is drawn with a fresh BoardState and the fixture's clock onto a surface
        // of the test size; its printed() texts and line() objects then give the geometry.
        auto surface = std::make_unique<SlideSurface>();
        surface->resize(size);
        const auto slides = BoardQueries::openAllSlides(install->db());
        while (!slides->isEof() && slides->current().text("SlideName") != name)
            slides->moveNext();
        if (slides->isEof())
            return nullptr;
        BoardState state;
        SlideComposer::fncShowBoard(*surface, slides->current(), state, clock);
        return surface;
    }

    // exitCode stays -1 when the tool times out or does not exit normally, so any check for 0 or
    // for a positive code then fails.
    struct Run {
        int exitCode = -1;
        QString out, err;
    };

    // Waits up to 60 seconds; on timeout the process is killed and waited for, and a default Run
    // comes back with empty output. Output and error are decoded with the local 8-bit encoding.
    Run runTool(const QStringList& arguments)
    {
        QProcess tool;
        tool.start(QStringLiteral(BREVIX_RENDER), arguments);
        if (!tool.waitForFinished(60000)) {
            tool.kill();
            tool.waitForFinished();
            return {};
        }
        return {tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1,
                QString::fromLocal8Bit(tool.readAllStandardOutput()),
                QString::fromLocal8Bit(tool.readAllStandardError())};
    }

private slots:
    void init()
    {
        install = std::make_unique<TestInstall>();
        scratch = std::make_unique<QTemporaryDir>();
        // Fixed so that the renderer's clock.now() and geometryOf's drawing see the same moment on
        // every run.
        clock.setFixed(QDateTime(QDate(2026, 3, 4), QTime(12, 0)));
    }

    void cleanup()
    {
        install.reset();
        scratch.reset();
    }

    // Each row stores one slide of a layout and names a header to probe, with where the centre of
    // its letters should fall. That is half the width for the single column, and three quarters
    // for the right column of both split layouts.
    void eachLayoutIsDrawnWhereItsGeometrySays_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<Fields>("fields");
        QTest::addColumn<QString>("probe");
        QTest::addColumn<double>("probeCentre"); // as a share of the width

        QTest::newRow("Single, with a separator")
            << "One column"
            << Fields{{"SlideType", "Single"},
                      {"SlideLineVisible", "True"},
                      {"SlideLineThickness", "2"},
                      {"Section1HeaderText", "Soups"},
                      {"Section2HeaderText", "Salads"},
                      {"Section2HeaderFontName", "DejaVu Sans"},
                      {"Section2HeaderFontSize", "14"},
                      {"Section2BodyText", "Green\r\nGreek"},
                      {"Section2BodyFontName", "DejaVu Sans"},
                      {"Section2BodyFontSize", "10"}}
            << "Salads" << 0.5;
        QTest::newRow("Split Double, with the divider")
            << "Two columns"
            << Fields{{"SlideType", "Split Double"},
                      {"SlideLineVisible", "True"},
                      {"SlideLineThickness", "2"},
                      {"Section1HeaderText", "Left"},
                      {"Section4HeaderText", "Right side"},
                      {"Section4HeaderFontName", "DejaVu Sans"},
                      {"Section4HeaderFontSize", "14"},
                      {"Section4BodyText", "Coffee\r\nTea"},
                      {"Section4BodyFontName", "DejaVu Sans"},
                      {"Section4BodyFontSize", "10"},
                      {"Section7HeaderText", "Open daily"},
                      {"Section7HeaderFontName", "DejaVu Sans"},
                      {"Section7HeaderFontSize", "12"}}
            << "Right side" << 0.75;
        QTest::newRow("Split Double - Free Text")
            << "Free text"
            << Fields{{"SlideType", "Split Double - Free Text"},
                      {"Section1HeaderText", "Notes"},
                      {"Section1BodyText", "First line\r\nSecond line"},
                      {"Section2HeaderText", "More"},
                      {"Section2HeaderFontName", "DejaVu Sans"},
                      {"Section2HeaderFontSize", "14"},
                      {"Section2BodyText", "Right text"},
                      {"Section2BodyFontName", "DejaVu Sans"},
                      {"Section2BodyFontSize", "10"}}
            << "More" << 0.75;
    }

    void eachLayoutIsDrawnWhereItsGeometrySays()
    {
        QFETCH(QString, name);
        QFETCH(Fields, fields);
        QFETCH(QString, probe);
        QFETCH(double, probeCentre);
        install->addSlide(name, fields);
        SlidePngExporter renderer(install->folder(), clock);
        // One stored slide gives one file at position 1, named as fileNameFor builds it.
        const QStringList written = renderer.render(outFolder(), size, clock.now(), false);
        const QString file = QDir(outFolder()).filePath(SlidePngExporter::fileNameFor(1, name));
        QCOMPARE(written, QStringList{file});
        QVERIFY(renderer.warnings().isEmpty());
        QImage image(file);
        QCOMPARE(image.size(), size);
        // Converted to one known format, so the pixel() reads and the red fill below behave alike
        // for every row.
        image = image.convertToFormat(QImage::Format_RGB32);

        const std::unique_ptr<SlideSurface> geometry = geometryOf(name);
        QVERIFY(geometry);
        // Every text and line is in the picture; what covers them, the background shows
        // everywhere else.
        QList<QRect> drawn;
        // Each non-empty text needs at least 5 near-white pixels in its box. The box is masked 3
        // pixels wider on each side, so blended edges just outside it do not count as stray
        // drawing.
        for (const PrintedText& p : geometry->printed()) {
            if (p.text.isEmpty())
                continue;
            const QRect box = pixels(p.x, p.y, p.width, p.height);
            QVERIFY2(whiteIn(image, box) >= 5, qPrintable(p.text + " is not in the picture"));
            drawn << box.adjusted(-3, -3, 3, 3);
        }
        // A line's box is its bounding rectangle widened by its border width plus one pixel on
        // every side. With border 2 that is 3 pixels, so a horizontal line zero pixels high gets a
        // band 6 pixels high. Each visible line needs at least 10 near-white pixels.
        for (int n = 1; n <= SlideSurface::lineCount; ++n) {
            const LineObject& line = geometry->line(n);
            if (!line.visible)
                continue;
            const int w = line.borderWidth + 1;
            const QRect box = pixels(qMin(line.x1, line.x2), qMin(line.y1, line.y2),
                                     qAbs(line.x2 - line.x1), qAbs(line.y2 - line.y1))
                                  .adjusted(-w, -w, w, w);
            QVERIFY2(whiteIn(image, box) >= 10, qPrintable(QString("Line%1").arg(n)));
            drawn << box;
        }
        // On a copy, every expected box is painted over with the background red. The painter's
        // scope ends before the count, and any near-white pixel left means something was drawn
        // outside the geometry.
        QImage background = image;
        {
            QPainter painter(&background);
            for (const QRect& box : drawn)
                painter.fillRect(box, TestInstall::redBackground);
        }
        QCOMPARE(whiteIn(background, background.rect()), 0);

        // The probe's letters centre on its column: in the picture, not only in the geometry.
        const auto probed = std::find_if(geometry->printed().begin(), geometry->printed().end(),
                                         [&](const PrintedText& p) { return p.text == probe; });
        QVERIFY(probed != geometry->printed().end());
        // The band spans the full width at the probe's height. Only the half holding the expected
        // centre is searched, or the whole width for 0.5, so the other column's letters do not
        // pull the mean.
        const QRect band = pixels(0, probed->y, geometry->scaleWidth(), probed->height);
        const int from = probeCentre > 0.5 ? size.width() / 2 : 0;
        const int to = probeCentre < 0.5 ? size.width() / 2 : size.width();
        double sum = 0;
        int count = 0;
        for (int y = band.top(); y <= band.bottom(); ++y)
            for (int x = from; x < to; ++x)
                if (nearWhite(image.pixel(x, y))) {
                    sum += x;
                    ++count;
                }
        QVERIFY(count > 0);
        // The mean x of the near-white pixels must lie within 3% of the width. For 0.75 at 640
        // pixels that means within 19.2 of 480, so between 460.8 and 499.2.
        QVERIFY2(qAbs(sum / count - probeCentre * size.width()) < 0.03 * size.width(),
                 qPrintable(QString::number(sum / count)));
    }

    void aSlideWhoseDrawingStopsIsWrittenAsFarAsDrawn()
    {
        // A font size that is no number makes the first slide's drawing stop. The second slide
        // must still be written, and the single warning starts with the broken slide's name.
        install->addSlide("Broken", {{"Section1HeaderFontSize", "big"}});
        install->addSlide("Fine");
        SlidePngExporter renderer(install->folder(), clock);
        const QStringList written = renderer.render(outFolder(), size, clock.now(), false);
        QCOMPARE(written.size(), 2);
        QCOMPARE(renderer.warnings().size(), 1);
        QVERIFY2(renderer.warnings()[0].startsWith("Broken: "), qPrintable(renderer.warnings()[0]));
        // The header was drawn before the section stopped the drawing.
        QVERIFY(whiteIn(QImage(written[0]), QRect(0, 0, size.width(), 25)) > 20);
        QCOMPARE(outFiles(), (QStringList{"01 Broken.png", "02 Fine.png"}));
    }

    void fileNamesStayInsideTheOutputFolder_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("file");
        // Positions get at least two digits. "../a/b\c" becomes "___a_b_c", because both dots and
        // each slash or backslash turn into an underscore.
        QTest::newRow("a plain name") << 1 << "Lunch"
                                      << "01 Lunch.png";
        QTest::newRow("positions past 99 widen") << 123 << "Lunch"
                                                 << "123 Lunch.png";
        QTest::newRow("folder separators and dots are replaced") << 2 << "../a/b\\c"
                                                                 << "02 ___a_b_c.png";
        QTest::newRow("blanks at the ends are dropped") << 3 << "  Soup  "
                                                        << "03 Soup.png";
    }

    void fileNamesStayInsideTheOutputFolder()
    {
        QFETCH(int, position);
        QFETCH(QString, name);
        QFETCH(QString, file);
        QCOMPARE(SlidePngExporter::fileNameFor(position, name), file);
    }

    // A reference is drawn as the item's price: pixel for pixel the slide with the price typed.
    void theToolDrawsThePricesOfTheMenu()
    {
        // With this locale the referred price 3.8 must draw exactly as the typed "$3.80" on the
        // second slide.
        BoardQueries::writeProperty(install->db(), "PriceLocale", "en_US");
        MenuItem latte;
        latte.name = "Latte";
        latte.price = "3.8";
        MenuItemStore::save(install->db(), {{QString(), latte}});
        const auto add = [this](const QString& name, const QString& body) {
            install->addSlide(name, {{"CompanyNameHeaderText", "Coffee"},
                                     {"Section1BodyText", body},
                                     {"Section1BodyFontSize", "14"}});
        };
        // Names start with a digit so the name-sorted files come back in the order the slides were
        // added. {latte} must resolve to the item saved as Latte.
        add("1 Referred", "Latte  {latte}");
        add("2 Typed", "Latte  $3.80");
        // A reference to no saved item must not draw as the price, so its picture differs from the
        // typed one.
        add("3 No such item", "Latte  {Chai}");
        const Run run = runTool({install->path(), outFolder(), "--all", "--size", "640x360"});
        QCOMPARE(run.exitCode, 0);
        const QStringList files = outFiles();
        QCOMPARE(files.size(), 3);
        const auto picture = [this, &files](int n) {
            return QImage(QDir(outFolder()).filePath(files.at(n)))
                .convertToFormat(QImage::Format_RGB32);
        };
        QCOMPARE(picture(0), picture(1));
        QVERIFY(picture(2) != picture(1));
    }

    // A chain's board, drawn as it shows: its own slides, from its copy once it has one.
    void theToolDrawsAChainBoardsSlides_data()
    {
        QTest::addColumn<bool>("copied");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("from the server, before the first copy")
            << false << QStringList{"01 Added later.png", "02 Everyone.png", "03 Front only.png"};
        QTest::newRow("from the board's copy")
            << true << QStringList{"01 Everyone.png", "02 Front only.png"};
    }

    void theToolDrawsAChainBoardsSlides()
    {
        QFETCH(bool, copied);
        QFETCH(QStringList, expected);
        // Needs a reachable server database; the install is replaced by one stored there.
        if (!TestServerDatabase::isAvailable())
            QSKIP(TestServerDatabase::unavailableReason());
        install = std::make_unique<TestInstall>(QStringLiteral("postgresql"));
        install->addSlide("Everyone");
        // SlideBoards limits these slides to front or back. The board is named front below, so
        // Back only is never drawn.
        install->addSlide("Front only", {{"SlideBoards", "front"}});
        install->addSlide("Back only", {{"SlideBoards", "back"}});
        QFile config(install->path() + QStringLiteral("/Brevix.conf"));
        QVERIFY(config.open(QIODevice::Append));
        // Appending to the install's Brevix.conf names the board the tool draws for.
        config.write("[Board]\nName=front\n");
        config.close();
        const InstallFolder board(install->path(), BrevixConfig::readFrom(install->path()));
        // The copy is refreshed before Added later is stored. Drawing from the copy therefore
        // lacks that slide, while drawing from the server includes it, first in the expected list.
        if (copied)
            QVERIFY(OfflineCopy(board.config().server(), board, "front").refresh());
        install->addSlide("Added later", {{"SlideBoards", "front"}});

        const Run run = runTool(
            {install->path(), outFolder(), "--size", "320x180", "--at", "2026-03-04 12:00"});

        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        QCOMPARE(outFiles(), expected);
    }

    void theToolStopsWithoutAUsableInstallFolder_data()
    {
        QTest::addColumn<bool>("folderExists");
        QTest::addColumn<QString>("told");
        QTest::newRow("no install folder") << false << "BrevixDB.mdb";
        QTest::newRow("a database file that is no database") << true << "Cannot read";
    }

    void theToolStopsWithoutAUsableInstallFolder()
    {
        QFETCH(bool, folderExists);
        QFETCH(QString, told);
        // The folder that does not exist is used unless the row asks otherwise. In that case the
        // fixture's connection is closed, the database file is overwritten with 4096 bytes of x,
        // and the tool is pointed at the real install.
        QString folder = scratch->filePath("nowhere");
        if (folderExists) {
            install->closeDb();
            QFile db(install->folder().databaseFile());
            QVERIFY(db.open(QIODevice::WriteOnly));
            db.write(QByteArray(4096, 'x'));
            db.close();
            folder = install->path();
        }
        const Run run = runTool({folder, outFolder()});
        // Either way the tool must exit with a positive code, prefix its error with
        // "brevix-render: ", name the trouble and write no file.
        QVERIFY(run.exitCode > 0);
        QVERIFY2(run.err.contains("brevix-render: ") && run.err.contains(told),
                 qPrintable(run.err));
        QVERIFY(outFiles().isEmpty());
    }

    // Each row adds one bad option to an otherwise working call. Sizes need an x between width and
    // height, and 8 by 600 is refused as below 16 pixels. Dates and moments must exist and take
    // the one accepted form, --at and --date exclude each other, and rotation takes only quarter
    // turns.
    void theToolRefusesBadOptions_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::newRow("a size without its x") << QStringList{"--size", "12by4"};
        QTest::newRow("a size below 16 pixels") << QStringList{"--size", "8x600"};
        QTest::newRow("a date that does not exist") << QStringList{"--date", "2026-13-40"};
        QTest::newRow("a date in another form") << QStringList{"--date", "04.03.2026"};
        QTest::newRow("a moment without its time") << QStringList{"--at", "2026-03-04"};
        QTest::newRow("a moment at an hour that does not exist")
            << QStringList{"--at", "2026-03-04 25:00"};
        QTest::newRow("both a moment and a date")
            << QStringList{"--at", "2026-03-04 08:00", "--date", "2026-03-04"};
        QTest::newRow("an unknown option") << QStringList{"--colour"};
        QTest::newRow("a rotation that is no quarter turn") << QStringList{"--rotation", "45"};
        QTest::newRow("a rotation without its degrees") << QStringList{"--rotation", ""};
    }

    void theToolRefusesBadOptions()
    {
        QFETCH(QStringList, options);
        install->addSlide("Always");
        install->closeDb();
        const Run run = runTool(QStringList{install->path(), outFolder()} + options);
        QVERIFY(run.exitCode > 0);
        QVERIFY2(!run.err.isEmpty(), "the trouble is told");
        QVERIFY(outFiles().isEmpty());
    }

    // With no date option the tool filters by the day it runs, which is not the dated slide's day,
    // so only Always is drawn. --all drops the day filter, and --date picks the day to filter by.
    void theToolDrawsTheDaysSlidesOrAll_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QStringList>("files");
        const QStringList both{"01 Always.png", "02 Dated.png"};
        QTest::newRow("today leaves out a slide dated for another day")
            << QStringList{} << QStringList{"01 Always.png"};
        QTest::newRow("all takes it in") << QStringList{"--all"} << both;
        QTest::newRow("the dated slide's own day takes it in")
            << QStringList{"--date", "2001-02-03"} << both;
        QTest::newRow("the next day leaves it out")
            << QStringList{"--date", "2001-02-04"} << QStringList{"01 Always.png"};
        QTest::newRow("all on another day still takes it in")
            << QStringList{"--date", "2001-02-04", "--all"} << both;
    }

    void theToolDrawsTheDaysSlidesOrAll()
    {
        QFETCH(QStringList, options);
        QFETCH(QStringList, files);
        install->addSlide("Always");
        // SlideHasDateOnlyDate and SlideDisplayOnlyDate together limit Dated to the single day the
        // rows name.
        install->addSlide(
            "Dated", {{"SlideHasDateOnlyDate", -1}, {"SlideDisplayOnlyDate", QDate(2001, 2, 3)}});
        install->closeDb();
        const Run run =
            runTool(QStringList{install->path(), outFolder(), "--size", "320x180"} + options);
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        QCOMPARE(outFiles(), files);
        // Each written file must be reported on standard output and drawn at the size asked for.
        for (const QString& file : files) {
            QVERIFY(run.out.contains(file));
            QCOMPARE(QImage(QDir(outFolder()).filePath(file)).size(), QSize(320, 180));
        }
    }

    void theToolTurnsTheSlideForTheBoardsScreen_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("turn");
        QTest::newRow("the stored setting") << "90" << QStringList{} << 90;
        QTest::newRow("the option over the stored setting")
            << "90" << QStringList{"--rotation", "270"} << 270;
        QTest::newRow("the option to none") << "180" << QStringList{"--rotation", "0"} << 0;
    }

    // The slide is drawn once for the screen with the row's options, and once upright with
    // rotation 0, at the size swapped for 90 and 270. Turning the screen picture by turn degrees
    // must give the upright picture pixel for pixel. For 90, the screen picture is 320x180 and the
    // upright one 180x320.
    void theToolTurnsTheSlideForTheBoardsScreen()
    {
        QFETCH(QString, stored);
        QFETCH(QStringList, options);
        QFETCH(int, turn);
        install->addSlide("Always");
        BoardQueries::writeProperty(install->db(), "BoardRotation", stored);
        install->closeDb();
        const QString file = QDir(outFolder()).filePath("01 Always.png");
        const auto draw = [&](const QString& size, const QStringList& more) {
            const Run run =
                runTool(QStringList{install->path(), outFolder(), "--size", size} + more);
            // A failed run gives a null image, so the comparisons below fail rather than reading
            // the file an earlier run left.
            return run.exitCode == 0 ? QImage(file) : QImage();
        };
        const QImage onScreen = draw("320x180", options);
        QCOMPARE(onScreen.size(), QSize(320, 180));
        const QImage upright = draw(turn % 180 ? "180x320" : "320x180", {"--rotation", "0"});
        QCOMPARE(onScreen.transformed(QTransform().rotate(turn)), upright);
    }

    // Morning shows from 06:00 to 11:00. Saturday night runs from 18:00 to 02:00, across midnight,
    // on the days its weekday mask allows. The rows after midnight and on Sunday evening therefore
    // check which day owns the hours past midnight.
    void theToolDrawsTheSlidesShowingAtAMoment_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QStringList>("files");
        // 2001-02-03 is a Saturday.
        QTest::newRow("a morning") << QStringList{"--at", "2001-02-03 08:00"}
                                   << QStringList{"01 Always.png", "02 Morning.png"};
        QTest::newRow("Saturday evening") << QStringList{"--at", "2001-02-03 20:00"}
                                          << QStringList{"01 Always.png", "02 Saturday night.png"};
        QTest::newRow("Saturday night, after midnight")
            << QStringList{"--at", "2001-02-04 01:00"}
            << QStringList{"01 Always.png", "02 Saturday night.png"};
        QTest::newRow("Sunday evening")
            << QStringList{"--at", "2001-02-04 20:00"} << QStringList{"01 Always.png"};
        QTest::newRow("all, whatever the moment")
            << QStringList{"--at", "2001-02-04 20:00", "--all"}
            << QStringList{"01 Always.png", "02 Morning.png", "03 Saturday night.png"};
    }

    void theToolDrawsTheSlidesShowingAtAMoment()
    {
        QFETCH(QStringList, options);
        QFETCH(QStringList, files);
        install->addSlide("Always");
        install->addSlide("Morning", {{"SlideStartTime", "06:00"}, {"SlideEndTime", "11:00"}});
        install->addSlide(
            "Saturday night",
            {{"SlideStartTime", "18:00"}, {"SlideEndTime", "02:00"}, {"SlideWeekdays", "0000010"}});
        install->closeDb();
        const Run run =
            runTool(QStringList{install->path(), outFolder(), "--size", "320x180"} + options);
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        QCOMPARE(outFiles(), files);
    }
};

// QTEST_MAIN creates a GUI application, which drawing text into images needs for its fonts.
QTEST_MAIN(TestRender)
#include "tst_render.moc"
