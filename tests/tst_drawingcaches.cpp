#include "DbError.h"
#include "PictureCache.h"
#include "ScreenImage.h"
#include "SlideSurface.h"
#include "TextRunCache.h"

#include <QFile>
#include <QLinearGradient>
#include <QPainter>
#include <QtTest>
#include <sys/resource.h>
#include <unistd.h>

// The caches that keep the board's drawing fast and its memory small: decoded pictures bounded
// by bytes, and large lines of text drawn once.
class TestDrawingCaches : public QObject
{
    Q_OBJECT

    const QSize screen{64, 36};
    const qint64 screenBytes = 64 * 36 * 4;
    // More than the small test surfaces' own size, so that each of their lines is kept.
    const qint64 roomyBudget = 16 * 1024 * 1024;

    // Each picture larger than the screen it is scaled to, in the formats backgrounds come in.
    static QStringList writePictures(const QTemporaryDir& dir, int count)
    {
        QStringList files;
        for (int i = 0; i < count; ++i) {
            QImage picture(320 + 10 * i, 200, QImage::Format_RGB32);
            picture.fill(QColor::fromHsv(i * 40, 200, 200));
            files << dir.filePath(QStringLiteral("p%1.%2").arg(i).arg(i % 2 ? "png" : "jpg"));
            picture.save(files.last());
        }
        return files;
    }

    // A gradient, so that wrongly blended edges of text show against every shade.
    static SlideSurface gradientSurface(TextRunCache* cache, qreal ratio, double points)
    {
        QImage background(QSize(480, 200) * ratio, QImage::Format_RGB32);
        QPainter painter(&background);
        QLinearGradient gradient(0, 0, background.width(), background.height());
        gradient.setColorAt(0, QColor(20, 40, 160));
        gradient.setColorAt(1, QColor(230, 200, 30));
        painter.fillRect(background.rect(), gradient);
        painter.end();

        SlideSurface surface;
        surface.resize(QSize(480, 200), ratio);
        surface.setTextRunCache(cache);
        surface.paintPicture(background);
        surface.setVisible(true);
        surface.setFont(QStringLiteral("DejaVu Serif"), points);
        return surface;
    }

    static void printAt(SlideSurface& surface, const QPointF& twips, const QString& text)
    {
        surface.setCurrentX(twips.x());
        surface.setCurrentY(twips.y());
        surface.print(text);
    }

    // Three lines at places that fall between device pixels, as centred lines do.
    static void printLines(SlideSurface& surface)
    {
        for (const QPointF& place : {QPointF(151.7, 37.2), {600.25, 1003.9}, {1307.5, 1802.61}})
            printAt(surface, place, QStringLiteral("Ag Café %1").arg(place.x()));
    }

    static QImage drawLines(TextRunCache* cache, qreal ratio, double points, bool underline,
                            const QColor& colour)
    {
        SlideSurface surface = gradientSurface(cache, ratio, points);
        surface.setForeColor(colour);
        surface.setUnderline(underline);
        printLines(surface);
        return surface.composed();
    }

    static int largestDifference(const QImage& a, const QImage& b)
    {
        int largest = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) {
                const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
                largest =
                    std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                              std::abs(qBlue(p) - qBlue(q))});
            }
        return largest;
    }

    // Holds the process's address space to what it uses now and a little more, so that a large
    // allocation fails as it does on a machine out of memory; lifted again when it goes.
    class AddressSpaceLimit
    {
    public:
        explicit AddressSpaceLimit(qint64 headroomBytes)
        {
            getrlimit(RLIMIT_AS, &m_before);
            QFile statm(QStringLiteral("/proc/self/statm"));
            if (!statm.open(QIODevice::ReadOnly))
                return;
            const qint64 used =
                statm.readAll().split(' ').value(0).toLongLong() * sysconf(_SC_PAGESIZE);
            rlimit limit = m_before;
            limit.rlim_cur = rlim_t(used + headroomBytes);
            m_set = used > 0 && setrlimit(RLIMIT_AS, &limit) == 0;
        }
        ~AddressSpaceLimit() { setrlimit(RLIMIT_AS, &m_before); }
        bool isSet() const { return m_set; }

    private:
        rlimit m_before{};
        bool m_set = false;
    };

private slots:
    void pictureBytesStayWithinTheBudget_data()
    {
        QTest::addColumn<qint64>("budget");
        QTest::addColumn<int>("picturesKept");
        QTest::newRow("unset: one picture of the screen") << qint64(-1) << 1;
        QTest::newRow("none") << qint64(0) << 0;
        QTest::newRow("two pictures") << 2 * screenBytes << 2;
        QTest::newRow("three and a half pictures") << 7 * screenBytes / 2 << 3;
    }

    void pictureBytesStayWithinTheBudget()
    {
        QFETCH(qint64, budget);
        QFETCH(int, picturesKept);
        QTemporaryDir dir;
        const QStringList files = writePictures(dir, 5);
        PictureCache cache;
        cache.setBudgetBytes(budget);
        for (int i = 0; i < files.size(); ++i) {
            const QImage picture = cache.load(files.at(i), screen);
            QCOMPARE(picture.size(), screen);
            QVERIFY(cache.bytesHeld() <= cache.budgetBytes());
            QCOMPARE(cache.bytesHeld(), std::min(i + 1, picturesKept) * screenBytes);
            // The most recent one is kept: asked again, it is the same picture, not decoded anew.
            QCOMPARE(cache.load(files.at(i), screen).cacheKey() == picture.cacheKey(),
                     picturesKept > 0);
        }
    }

    void unsetBudgetFollowsTheScreen()
    {
        QTemporaryDir dir;
        const QStringList files = writePictures(dir, 2);
        PictureCache cache;
        cache.load(files.at(0), screen * 2);
        QCOMPARE(cache.bytesHeld(), 4 * screenBytes);
        cache.load(files.at(1), screen);
        QCOMPARE(cache.budgetBytes(), screenBytes);
        QCOMPARE(cache.bytesHeld(), screenBytes);
    }

    void pictureLargerThanTheBudgetIsReturnedButNotKept()
    {
        QTemporaryDir dir;
        const QStringList files = writePictures(dir, 2);
        PictureCache cache;
        cache.setBudgetBytes(screenBytes);
        const QImage kept = cache.load(files.at(0), screen);
        const QImage large = cache.load(files.at(1), screen * 2);
        QCOMPARE(large.size(), screen * 2);
        QCOMPARE(large.pixel(0, 0), QColor::fromHsv(40, 200, 200).rgb());
        QCOMPARE(cache.bytesHeld(), screenBytes);
        QVERIFY(cache.load(files.at(1), screen * 2).cacheKey() != large.cacheKey());
        // What was kept before stays.
        QCOMPARE(cache.load(files.at(0), screen).cacheKey(), kept.cacheKey());
    }

    void replacedPictureIsReadAgain()
    {
        QTemporaryDir dir;
        const QStringList files = writePictures(dir, 1);
        PictureCache cache;
        // Red before, white after; the JPEG keeps neither exactly.
        QVERIFY(qGreen(cache.load(files.at(0), screen).pixel(0, 0)) < 100);
        QImage replacement(100, 100, QImage::Format_RGB32);
        replacement.fill(Qt::white);
        QVERIFY(replacement.save(files.at(0), "JPEG"));
        QVERIFY(qGreen(cache.load(files.at(0), screen).pixel(0, 0)) > 240);
        QCOMPARE(cache.bytesHeld(), screenBytes);
    }

    // Photographs are smooth: a gradient shows any decoding or scaling that goes astray.
    static QString writeGradient(const QTemporaryDir& dir, const QString& name, const QSize& size,
                                 bool grey)
    {
        QImage picture(size, QImage::Format_RGB32);
        QPainter painter(&picture);
        QLinearGradient gradient(0, 0, size.width(), size.height());
        gradient.setColorAt(0, QColor(200, 40, 30));
        gradient.setColorAt(1, QColor(30, 90, 220));
        painter.fillRect(picture.rect(), gradient);
        painter.end();
        const QString path = dir.filePath(name);
        (grey ? picture.convertToFormat(QImage::Format_Grayscale8) : picture)
            .save(path, nullptr, 90);
        return path;
    }

    void picturesPaintAsTheGenericReaderDecodes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("grey");
        QTest::addColumn<int>("tolerance");
        // Straight into the canvas, by the same decoding library the generic reader uses.
        QTest::newRow("JPEG of the screen's size") << "a.jpg" << screen << false << 0;
        QTest::newRow("grey JPEG") << "g.jpg" << screen << true << 0;
        // Reduced while decoding, then scaled: rounding may differ, the picture may not.
        QTest::newRow("JPEG five times the screen") << "b.jpg" << screen * 5 << false << 6;
        QTest::newRow("smaller JPEG") << "c.jpg" << screen / 2 << false << 6;
        QTest::newRow("PNG") << "d.png" << QSize(100, 50) << false << 6;
    }

    void picturesPaintAsTheGenericReaderDecodes()
    {
        QFETCH(QString, name);
        QFETCH(QSize, size);
        QFETCH(bool, grey);
        QFETCH(int, tolerance);
        QTemporaryDir dir;
        const QString path = writeGradient(dir, name, size, grey);
        const QImage reference =
            QImage(path)
                .scaled(screen, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                .convertToFormat(QImage::Format_RGB32);
        PictureCache cache;
        cache.setBudgetBytes(0);
        QImage canvas(screen, QImage::Format_RGB32);
        canvas.fill(Qt::magenta);
        cache.paint(path, canvas);
        QVERIFY(largestDifference(canvas, reference) <= tolerance);
        QVERIFY(largestDifference(cache.load(path, screen), reference) <= tolerance);
        // The padding byte of each pixel is opaque, as the format requires.
        for (int y = 0; y < canvas.height(); ++y)
            for (int x = 0; x < canvas.width(); ++x)
                QCOMPARE(qAlpha(reinterpret_cast<const QRgb*>(canvas.constScanLine(y))[x]), 255);
    }

    void damagedPicturesPaintWhatDecodesOrAreRefused()
    {
        // Large enough that a quarter of its data holds whole rows of blocks.
        const QSize size(320, 200);
        QTemporaryDir dir;
        const QString path = writeGradient(dir, "a.jpg", size, false);
        PictureCache cache;
        cache.setBudgetBytes(0);
        const QImage whole = cache.load(path, size);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        const QByteArray data = file.readAll();
        // Cut short, as a copy that broke off: the part that arrived shows.
        QVERIFY(file.resize(data.size() / 2));
        file.close();
        QImage canvas(size, QImage::Format_RGB32);
        cache.paint(path, canvas);
        QCOMPARE(canvas.copy(0, 0, size.width(), 16), whole.copy(0, 0, size.width(), 16));
        // Nothing but a JPEG's first bytes: no picture at all.
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(data.left(20));
        file.close();
        try {
            cache.paint(path, canvas);
            QFAIL("a picture without data painted");
        } catch (const DbError& error) {
            QCOMPARE(error.kind(), DbError::Kind::InvalidPicture);
        }
    }

    void aPictureWithoutMemoryToScaleIntoIsRefused()
    {
#ifdef __SANITIZE_ADDRESS__
        QSKIP("the sanitizer's allocator aborts where the system's returns nothing");
#endif
        QTemporaryDir dir;
        const QString path = writeGradient(dir, "small.jpg", screen, false);
        // A screen of 64 MB: the small picture scaled up to it needs as much again.
        QImage canvas(4096, 4096, QImage::Format_RGB32);
        QVERIFY(!canvas.isNull());
        canvas.fill(Qt::black);
        PictureCache cache;
        cache.setBudgetBytes(0);
        AddressSpaceLimit limit(16 * 1024 * 1024);
        QVERIFY(limit.isSet());
        try {
            cache.paint(path, canvas);
            QFAIL("a picture painted without the memory to scale it");
        } catch (const DbError& error) {
            QCOMPARE(error.kind(), DbError::Kind::InvalidPicture);
            QVERIFY2(error.message().contains("out of memory"), qPrintable(error.message()));
        }
    }

    void surfacesDrawOnTheCanvasTheyAreHanded()
    {
        QImage canvas(screen, QImage::Format_RGB32);
        const uchar* memory = canvas.constBits();
        SlideSurface surface;
        surface.resize(screen, 1, std::move(canvas));
        QCOMPARE(surface.image().constBits(), memory);
        // One still held elsewhere is left alone: drawing on it would change a picture on screen.
        const QImage held = surface.image();
        SlideSurface next;
        next.resize(screen, 1, held);
        QVERIFY(next.image().constBits() != memory);
        // Nor is one of another size taken.
        SlideSurface larger;
        larger.resize(screen * 2, 1, QImage(screen, QImage::Format_RGB32));
        QCOMPARE(larger.pixelSize(), screen * 2);
    }

    void textIsMeasuredAlikeWithAndWithoutPixels_data()
    {
        QTest::addColumn<qreal>("ratio");
        QTest::newRow("a plain screen") << 1.0;
        QTest::newRow("a dense screen") << 2.0;
    }

    void textIsMeasuredAlikeWithAndWithoutPixels()
    {
        QFETCH(qreal, ratio);
        SlideSurface surface;
        surface.resize(screen, ratio);
        surface.setFont(QStringLiteral("DejaVu Sans"), 20);
        const double width = surface.textWidth(QStringLiteral("Soup of the day"));
        const double height = surface.textHeight();
        QVERIFY(width > 0 && height > 0);
        // A slide on screen hands its pixels on; drawn again at a new size it still measures.
        QVERIFY(!surface.handOnPixels().isNull());
        QCOMPARE(surface.textWidth(QStringLiteral("Soup of the day")), width);
        QCOMPARE(surface.textHeight(), height);
        surface.printCentred(QStringLiteral("Soup of the day"));
        QCOMPARE(surface.printed().last().x, (surface.scaleWidth() - width) / 2);
    }

    void screenSizedSurfacesStartOnALargePage()
    {
        SlideSurface surface;
        surface.resize(QSize(1920, 1080));
        const QImage& image = surface.image();
        QCOMPARE(quintptr(image.constBits()) % ScreenImage::largePageBytes, quintptr(0));
        QCOMPARE(image.bytesPerLine(), 1920 * 4);
        QCOMPARE(image.pixel(1919, 1079), qRgb(0, 0, 0));
        // Drawn on, and handed on as the next slide's canvas, it stays the same memory.
        const uchar* memory = image.constBits();
        surface.setForeColor(Qt::white);
        surface.print(QStringLiteral("Text"));
        QCOMPARE(surface.image().constBits(), memory);
        QImage canvas = surface.image();
        surface = SlideSurface();
        SlideSurface next;
        next.resize(QSize(1920, 1080), 1, std::move(canvas));
        QCOMPARE(next.image().constBits(), memory);
    }

    void cachedLinesLookAsDrawnDirectly_data()
    {
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<double>("points");
        QTest::addColumn<bool>("underline");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("header on a plain screen") << 1.0 << 60.0 << false << QColor(Qt::white);
        QTest::newRow("body on a dense screen") << 2.0 << 28.0 << false << QColor(Qt::black);
        QTest::newRow("underlined and coloured") << 2.0 << 40.0 << true << QColor(200, 30, 90);
    }

    void cachedLinesLookAsDrawnDirectly()
    {
        QFETCH(qreal, ratio);
        QFETCH(double, points);
        QFETCH(bool, underline);
        QFETCH(QColor, colour);
        TextRunCache cache;
        cache.setBudgetBytes(roomyBudget);
        const QImage direct = drawLines(nullptr, ratio, points, underline, colour);
        const QImage cached = drawLines(&cache, ratio, points, underline, colour);
        QCOMPARE(cache.runCount(), 3);
        // Composed over transparency first, the edges' blending may round differently.
        QVERIFY(largestDifference(direct, cached) <= 6);
    }

    void largeLinesAreKeptAndFoundAgain_data()
    {
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<double>("points");
        QTest::addColumn<int>("kept");
        // The raster engine keeps glyphs up to 64 device pixels itself; 72 points make 96.
        QTest::newRow("small text") << 1.0 << 10.0 << 0;
        QTest::newRow("28 points on a plain screen") << 1.0 << 28.0 << 0;
        QTest::newRow("28 points on a dense screen") << 2.0 << 28.0 << 3;
        QTest::newRow("60 points on a plain screen") << 1.0 << 60.0 << 3;
    }

    void largeLinesAreKeptAndFoundAgain()
    {
        QFETCH(qreal, ratio);
        QFETCH(double, points);
        QFETCH(int, kept);
        TextRunCache cache;
        cache.setBudgetBytes(roomyBudget);
        for (int draw = 1; draw <= 2; ++draw) {
            SlideSurface surface = gradientSurface(&cache, ratio, points);
            printLines(surface);
        }
        QCOMPARE(cache.runCount(), kept);
        QCOMPARE(cache.hits(), kept);
    }

    void runBytesStayWithinTheBudget()
    {
        TextRunCache probe;
        SlideSurface measured = gradientSurface(&probe, 2, 40);
        printAt(measured, {0, 0}, QStringLiteral("Line 0"));
        // Unset, the budget is the size of the surface's image.
        QCOMPARE(probe.budgetBytes(), measured.image().sizeInBytes());
        const qint64 runBytes = probe.bytesHeld();
        // Room for two and a half runs.
        TextRunCache cache;
        cache.setBudgetBytes(runBytes * 5 / 2);
        SlideSurface surface = gradientSurface(&cache, 2, 40);
        for (int i = 0; i < 6; ++i) {
            const QString line = QStringLiteral("Line %1").arg(i);
            printAt(surface, {0, 0}, line);
            QVERIFY(cache.bytesHeld() <= cache.budgetBytes());
            QCOMPARE(cache.runCount(), std::min(i + 1, 2));
            // The most recent run is kept.
            const qint64 hits = cache.hits();
            printAt(surface, {0, 0}, line);
            QCOMPARE(cache.hits(), hits + 1);
        }
    }

    void runLargerThanTheBudgetIsDrawnButNotKept()
    {
        TextRunCache cache;
        cache.setBudgetBytes(1024);
        SlideSurface surface = gradientSurface(&cache, 2, 40);
        const QImage before = surface.composed();
        surface.setForeColor(Qt::white);
        printAt(surface, {0, 0}, QStringLiteral("Large"));
        QCOMPARE(cache.runCount(), 0);
        QVERIFY(largestDifference(before, surface.composed()) > 100);
    }
};

QTEST_MAIN(TestDrawingCaches)
#include "tst_drawingcaches.moc"
