/*
 * Runs the board's drawing and start-up code against broken picture files and an unreadable
 * database, then checks what is drawn, what message the board state carries and what is logged.
 * Helpers build the inputs: encoded turns an image into file bytes, pictureBomb rewrites the size
 * in a tiny PNG or JPEG header (recomputing the PNG checksum with crc32), and cutShort truncates a
 * JPEG inside its scan data. Each test builds a fresh TestInstall, damages one thing, and runs
 * BackgroundPainter, SlideCycle or BoardWindow. It then inspects the surface, the captured log
 * lines and the cycle's retry timer, or counts the requests a canned HTTP server receives.
 */
#include "BackgroundPainter.h"
#include "BoardQueries.h"
#include "BoardState.h"
#include "BoardWindow.h"
#include "Clock.h"
#include "LogCapture.h"
#include "PageServer.h"
#include "ScriptedPrompts.h"
#include "SlideCycle.h"
#include "SlideRecord.h"
#include "SlideSurface.h"
#include "TestInstall.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QImageWriter>
#include <QSignalSpy>
#include <QtEndian>
#include <QtTest>
#include <optional>
#include <sys/resource.h>

// The board against hostile pictures and a database that is gone, damaged or locked.
class TestBoardFaults : public QObject
{
    Q_OBJECT

    Clock clock;

    // Encodes through a QImageWriter into an in-memory buffer and asks for progressive scan, so
    // JPEGs come out progressive. The write's result is not checked here; callers check the bytes
    // they get back.
    static QByteArray encoded(const QImage& image, const char* format, bool progressive)
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, format);
        writer.setProgressiveScanWrite(progressive);
        writer.write(image);
        return buffer.data();
    }

    // Bitwise CRC-32 with the reflected polynomial 0xEDB88320, starting from all ones and inverted
    // at the end, as PNG chunks carry it. The mask 0 - (crc & 1) is all ones when the low bit is
    // set and zero otherwise, so the polynomial is XORed in only for a set bit.
    static quint32 crc32(const QByteArray& bytes)
    {
        quint32 crc = 0xFFFFFFFF;
        for (const char byte : bytes) {
            crc ^= quint8(byte);
            for (int bit = 0; bit < 8; ++bit)
                crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
        }
        return ~crc;
    }

    // A small real picture whose header then claims the given size: its few hundred bytes
    // decode into that many pixels.
    static QByteArray pictureBomb(const char* format, QImage::Format pixels, const QSize& declared)
    {
        // A 16x16 flat picture keeps the encoded file to a few hundred bytes, well under the
        // 2000-byte check the test makes.
        QImage image(16, 16, pixels);
        image.fill(Qt::gray);
        QByteArray bytes = encoded(image, format, true);
        uchar* data = reinterpret_cast<uchar*>(bytes.data());
        if (qstrcmp(format, "png") == 0) {
            // IHDR: width and height after the signature and the chunk's length and type,
            // then its checksum, which the decoder checks.
            qToBigEndian<quint32>(declared.width(), data + 16);
            qToBigEndian<quint32>(declared.height(), data + 20);
            // The checksum covers the chunk type and its 13 data bytes, the 17 bytes from offset
            // 12. After width and height change it must be recomputed, or the decoder rejects the
            // chunk before it ever acts on the size.
            qToBigEndian<quint32>(crc32(bytes.mid(12, 17)), data + 29);
            return bytes;
        }
        // The frame header (SOF0 to SOF2): marker, length, precision, height, width.
        for (qsizetype i = 2; i + 9 < bytes.size(); ++i) {
            // The search starts past the start-of-image marker, and the bound i + 9 keeps every
            // byte written (up to i + 8) inside the array. Height sits 5 bytes after the marker
            // and width 7, each a 16-bit big-endian value, so declared sizes must fit in 16 bits;
            // 30000 does. Unlike PNG, no checksum guards this header.
            if (data[i] == 0xFF && data[i + 1] >= 0xC0 && data[i + 1] <= 0xC2) {
                qToBigEndian<quint16>(declared.height(), data + i + 5);
                qToBigEndian<quint16>(declared.width(), data + i + 7);
                return bytes;
            }
        }
        // An empty result when no frame header turns up; callers reject it through their isEmpty
        // checks.
        return {};
    }

    static void write(const QString& file, const QByteArray& bytes)
    {
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }

    // getrusage gives the process's peak resident size, in kilobytes on Linux. It is a high-water
    // mark, so a rise measured across one call shows how far that call pushed memory beyond any
    // earlier peak.
    static qint64 peakMemoryKb()
    {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return usage.ru_maxrss;
    }

    // A slide with only a name, a font colour and the given background file, which is enough for
    // the painter to look up and draw that background.
    static SlideRecord slideOver(const QString& background)
    {
        return SlideRecord(QHash<QString, QVariant>{{"SlideName", "A"},
                                                    {"SlideFontColor", "16777215"},
                                                    {"SlideBackGroundImage", background}});
    }

    // Each channel below 8 of 255 counts as black, which tolerates slight noise in the encoding.
    static bool isBlack(const QColor& colour)
    {
        return colour.red() < 8 && colour.green() < 8 && colour.blue() < 8;
    }

    // A frame handed to the window, as it stood when the cycle announced it.
    struct Frame {
        QImage image;
        // Stays -1 until the first frame is captured, so a value of 0 shows that the printed list
        // was really read and found empty.
        int prints = -1;
    };

private slots:
    // Sizes as pixel counts: 20000x20000 is 400 million, 7500x7500 about 56 million, and 6000x6000
    // at 8 bytes a pixel about 288 MB. The row names say the 56-megapixel PNG is within the
    // decoder's own limit, so the painter's own check must refuse it.
    void aPictureDeclaringTooManyPixelsIsRefusedUndecoded_data()
    {
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<QImage::Format>("pixels");
        QTest::addColumn<QSize>("declared");
        // A progressive JPEG makes the decoder hold the whole picture's coefficients.
        QTest::newRow("a JPEG of 400 megapixels")
            << QByteArray("jpg") << QImage::Format_RGB32 << QSize(20000, 20000);
        QTest::newRow("a PNG of 56 megapixels, within the decoder's own limit")
            << QByteArray("png") << QImage::Format_RGB32 << QSize(7500, 7500);
        QTest::newRow("a 16-bit PNG of 36 megapixels, 8 bytes each")
            << QByteArray("png") << QImage::Format_RGBA64 << QSize(6000, 6000);
    }

    // Painting must refuse the picture without decoding it. Peak memory may grow by less than 64
    // MiB, the state carries the invalid-background message, and exactly one drawing log line
    // names the file and its declared width and height.
    void aPictureDeclaringTooManyPixelsIsRefusedUndecoded()
    {
        QFETCH(QByteArray, format);
        QFETCH(QImage::Format, pixels);
        QFETCH(QSize, declared);
        TestInstall install;
        const QByteArray bomb = pictureBomb(format, pixels, declared);
        // The size check shows both that pictureBomb found a header to rewrite and that the file
        // is small.
        QVERIFY(!bomb.isEmpty() && bomb.size() < 2000);
        const QString name = "Bomb." + format;
        write(install.folder().backgroundFile(name), bomb);
        BackgroundPainter painter(install.folder(), clock);
        SlideSurface surface;
        surface.resize(QSize(320, 180));
        BoardState state;
        LogCapture log;
        // The peak is read just before the paint, so memory used by the test setup is left out of
        // the comparison.
        const qint64 peakBefore = peakMemoryKb();

        painter.paintSlideBackground(slideOver(name), surface, state, {});

        // The limit is 64 * 1024 kB, that is 64 MiB; decoding 400 megapixels at 4 bytes each would
        // need about 1.6 GB.
        QVERIFY(peakMemoryKb() - peakBefore < 64 * 1024);
        QCOMPARE(state.boardMessage, QString("Invalid Backgound Image - Use Another Image"));
        const QStringList lines = log.linesOf("brevix.drawing");
        QCOMPARE(lines.size(), 1);
        QVERIFY2(
            lines[0].contains(name) && lines[0].contains("invalid picture") &&
                lines[0].contains(
                    QString("declares %1x%2 pixels").arg(declared.width()).arg(declared.height())),
            qPrintable(lines[0]));
    }

    // The picture cut inside its compressed rows, as a copy that broke off leaves it.
    static void cutShort(const QString& file)
    {
        // Finds the first 0xFF 0xDA (start of scan) and keeps half of the bytes after it. For
        // example, a 1000-byte file with the marker at 400 keeps 400 + 300 = 700 bytes. The
        // headers stay whole, so the picture still opens and decodes in part.
        QFile picture(file);
        QVERIFY(picture.open(QIODevice::ReadWrite));
        const QByteArray bytes = picture.readAll();
        const qsizetype rows = bytes.indexOf("\xFF\xDA");
        QVERIFY(rows > 0);
        QVERIFY(picture.resize(rows + (bytes.size() - rows) / 2));
    }

    void aBackgroundCutShortIsDrawnAndLoggedOncePerPicture_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::newRow("decoded at its own size") << QSize(64, 36);
        QTest::newRow("decoded and scaled to the screen") << QSize(320, 180);
    }

    // The paint order is Red, Green, Red, Red. With nothing cached, each paint decodes the damaged
    // file again, yet only two log lines may appear, one per file, in the order they were first
    // met. The last paint is Red, so the top pixel must still be red.
    void aBackgroundCutShortIsDrawnAndLoggedOncePerPicture()
    {
        QFETCH(QSize, screen);
        TestInstall install;
        cutShort(install.folder().backgroundFile("Red.jpg"));
        cutShort(install.folder().backgroundFile("Green.jpg"));
        BackgroundPainter painter(install.folder(), clock);
        // Nothing kept: the picture is decoded again at each turn of its slide.
        painter.pictureCache().setBudgetBytes(0);
        SlideSurface surface;
        surface.resize(screen);
        LogCapture log;
        for (const char* name : {"Red.jpg", "Green.jpg", "Red.jpg", "Red.jpg"}) {
            BoardState state;
            painter.paintSlideBackground(slideOver(name), surface, state, {});
            // What arrived is drawn as before, with no board message over it.
            QCOMPARE(state.boardMessage, QString());
        }
        // Rows are stored top first, so the pixel at 2,2 lies in the part that survived the cut.
        const QColor top = surface.image().pixelColor(2, 2);
        QVERIFY2(qAbs(top.red() - TestInstall::redBackground.red()) < 16 && top.green() < 60,
                 qPrintable(top.name()));
        const QStringList lines = log.linesOf("brevix.drawing");
        QCOMPARE(lines.size(), 2);
        QVERIFY2(lines[0].contains("Red.jpg") && lines[0].contains("damaged"),
                 qPrintable(lines[0]));
        QVERIFY2(lines[1].contains("Green.jpg") && lines[1].contains("damaged"),
                 qPrintable(lines[1]));
    }

    void withoutDatabaseAndDefaultPictureABuiltInPictureShows_data()
    {
        QTest::addColumn<QByteArray>("defaultBoard"); // empty: no file at all
        QTest::newRow("DefaultBoard.jpg missing") << QByteArray();
        QTest::newRow("DefaultBoard.jpg no picture") << QByteArray("not a JPEG");
        QTest::newRow("DefaultBoard.jpg a picture bomb")
            << pictureBomb("jpg", QImage::Format_RGB32, QSize(30000, 30000));
    }

    // With the database and the default picture both unusable, loading must still end with a
    // visible surface and nothing printed. The built-in picture must not be black at the corners
    // or near the top middle. One drawing log line names DefaultBoard.jpg, and timer2 switches to
    // the retry interval.
    void withoutDatabaseAndDefaultPictureABuiltInPictureShows()
    {
        QFETCH(QByteArray, defaultBoard);
        TestInstall install;
        // The connection is closed first, so the database file is not removed while the test still
        // has it open.
        install.closeDb();
        QVERIFY(QFile::remove(install.folder().databaseFile()));
        QVERIFY(QFile::remove(install.folder().defaultBoardFile()));
        // An empty row leaves the default picture removed, rather than replaced.
        if (!defaultBoard.isEmpty())
            write(install.folder().defaultBoardFile(), defaultBoard);
        SlideSurface surface;
        surface.resize(QSize(640, 360));
        SlideCycle cycle(install.folder(), surface, clock);
        LogCapture log;

        cycle.fncLoadBoard();
        QTRY_VERIFY(!cycle.isPreparing());

        QVERIFY(surface.isVisible());
        QVERIFY(surface.printed().isEmpty());
        const QImage image = surface.composed();
        for (const QPoint& at :
             {QPoint(0, 0), QPoint(639, 0), QPoint(320, 60), QPoint(0, 359), QPoint(639, 359)})
            QVERIFY2(!isBlack(image.pixelColor(at)),
                     qPrintable(QString("black at %1,%2").arg(at.x()).arg(at.y())));
        // The product name stands out in the middle.
        int bright = 0;
        // Counts pixels on row 160 with a lightness above 180 of 255; more than ten shows that
        // light text crosses that row.
        for (int x = 0; x < image.width(); ++x)
            bright += image.pixelColor(x, 160).lightness() > 180;
        QVERIFY(bright > 10);
        QCOMPARE(log.linesOf("brevix.drawing").size(), 1);
        QVERIFY(log.linesOf("brevix.drawing")[0].contains("DefaultBoard.jpg"));
        QCOMPARE(cycle.timer2().interval(), SlideCycle::retryInterval);
    }

    // The first frame must appear before the database's busy timeout has passed, so the board does
    // not sit waiting on the lock. It shows the fallback colour with nothing printed and no
    // prompt, sets the retry interval and logs one "Showing slides" line saying locked. After
    // COMMIT, one tick reloads: the slide's header is printed and a second line is logged.
    void aDatabaseLockedAtStartShowsTheFallbackAtOnceAndIsRetried()
    {
        TestInstall install;
        install.addSlide("A");
        // Another program holds the file: in rollback mode an exclusive transaction keeps
        // every reader out.
        install.db().run("PRAGMA journal_mode=DELETE");
        install.db().run("BEGIN EXCLUSIVE");
        ScriptedPrompts prompts;
        BoardWindow window(install.folder(), prompts, clock);
        std::optional<Frame> first;
        // What the window shows: its surface hands its pixels on to the next slide once they
        // are on screen.
        connect(&window.cycle(), &SlideCycle::surfaceChanged, this, [&] {
            if (!first)
                first = Frame{window.grab().toImage(), int(window.picture1().printed().size())};
        });
        LogCapture log;
        QElapsedTimer started;
        started.start();

        QVERIFY(window.load());
        window.resize(320, 180);
        window.show();
        QTRY_VERIFY(first.has_value());

        // The timer started before load, so the elapsed time covers the whole start-up up to the
        // first frame.
        QVERIFY(started.elapsed() < BoardDatabase::defaultBusyTimeoutMs);
        QCOMPARE(first->prints, 0);
        const QColor shown = first->image.pixelColor(40, 40);
        QVERIFY2(qAbs(shown.blue() - TestInstall::fallbackColour.blue()) < 16 &&
                     qAbs(shown.red() - TestInstall::fallbackColour.red()) < 16,
                 qPrintable(shown.name()));
        QVERIFY(prompts.messages.isEmpty());
        QCOMPARE(window.cycle().timer2().interval(), SlideCycle::retryInterval);
        const auto cycleLines = [&] {
            return log.linesOf("brevix.board").filter(QRegularExpression("^Showing slides"));
        };
        QCOMPARE(cycleLines().size(), 1);
        QVERIFY(cycleLines()[0].contains("locked"));

        install.db().run("COMMIT");
        // Calls the tick directly rather than waiting out the retry interval.
        window.cycle().timer2Tick();
        QTRY_VERIFY(!window.cycle().isPreparing());
        QCOMPARE(window.picture1().printed().first().text, QString("Header A"));
        QCOMPARE(cycleLines().size(), 2);
    }

    // Settings that cannot be read never send the temperature fetch to the built-in site: the
    // board goes on with the site it read last, or fetches nothing before it read one.
    void theTemperatureKeepsTheLastSettingsRead_data()
    {
        QTest::addColumn<QByteArray>("how");
        QTest::addColumn<bool>("atStart");
        // Once the board has the file open it is in WAL mode, where nothing locks a reader out.
        QTest::newRow("locked at the start") << QByteArray("locked") << true;
        for (const char* how : {"damaged", "not there"}) {
            QTest::addRow("%s at the start", how) << QByteArray(how) << true;
            QTest::addRow("%s later", how) << QByteArray(how) << false;
        }
    }

    // When the database is unreadable from the start, no request reaches the site and the reading
    // stays empty. In the later case, one fetch first succeeds. The database is then made
    // unreadable, and reopening the record set throws DbError. The reading of 72 stays and still
    // only one request has been sent.
    void theTemperatureKeepsTheLastSettingsRead()
    {
        QFETCH(QByteArray, how);
        QFETCH(bool, atStart);
        // The body is exactly 17 bytes, matching Content-Length, and Connection: close ends the
        // exchange after one answer.
        PageServer site(PageServer::Behaviour::Answer,
                        "HTTP/1.1 200 OK\r\nContent-Length: 17\r\nConnection: close\r\n\r\n"
                        "Temp: >72.5&deg;F");
        TestInstall install;
        install.addSlide("A");
        BoardQueries::writeProperty(install.db(), "WeatherSiteAddress", site.address());
        const auto makeUnreadable = [&] {
            // Locking is only a data row at start-up, so it runs only before load.
            if (how == "locked") {
                install.db().run("PRAGMA journal_mode=DELETE");
                install.db().run("BEGIN EXCLUSIVE");
                return;
            }
            install.closeDb();
            if (how == "damaged")
                write(install.folder().databaseFile(), QByteArray(4096, 'x'));
            else
                QVERIFY(QFile::remove(install.folder().databaseFile()));
        };
        ScriptedPrompts prompts;
        BoardWindow window(install.folder(), prompts, clock);
        QSignalSpy fetched(&window.temperature(), &TemperatureService::fetched);
        if (atStart) {
            makeUnreadable();
            QVERIFY(window.load());
        } else {
            QVERIFY(window.load());
            QVERIFY(fetched.wait(5000));
            // The page says 72.5 and the service reports the whole number 72.
            QCOMPARE(window.temperature().current(), QString("72"));
            makeUnreadable();
            QVERIFY_THROWS_EXCEPTION(DbError, window.cycle().fncReopenRecordSet());
        }

        // No fetch may still be under way: an unreadable settings read must not leave one running.
        QVERIFY(!window.temperature().isFetching());
        QCOMPARE(window.temperature().current(), QString(atStart ? "" : "72"));
        QCOMPARE(site.requestLines().size(), atStart ? 0 : 1);
    }
};

// Builds a main function that creates the QApplication the window and surfaces need, then runs
// every private slot of the test class.
QTEST_MAIN(TestBoardFaults)
#include "tst_boardfaults.moc"
