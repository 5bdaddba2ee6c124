/*
 * Draws one stored slide through SlideDrawer at each quarter turn. It checks that turning the
 * output by the same angle gives the upright drawing at the laid-out size, and that a non-quarter
 * turn is drawn unturned. It also checks how ScreenRotation picks between Brevix.conf and the
 * stored property, and that an unusable value is logged once across repeated reads. The Clock is
 * fixed in init so drawings made at different calls compare equal pixel for pixel.
 */
#include "BoardQueries.h"
#include "BrevixConfig.h"
#include "Clock.h"
#include "LogCapture.h"
#include "ScreenRotation.h"
#include "SlideDrawer.h"
#include "TestInstall.h"

#include <QPainter>
#include <QtTest>
#include <memory>
#include <optional>

// Boards whose screens hang turned: the slide is laid out for the turned screen and its
// picture turned back onto it, so it reads upright there.
class TestScreenRotation : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestInstall> install;
    Clock clock;

    // Builds a new drawer for each call and asks for the slide at the clock's fixed moment. It
    // returns the composed picture, including the lines drawn over it.
    QImage drawn(const SlideRecord& slide, const QSize& size, int rotation)
    {
        SlideDrawer drawer(install->folder(), clock);
        SlideRequest request;
        request.slide = slide;
        request.moment = clock.now();
        request.size = size;
        request.rotation = rotation;
        return drawer.draw(request).surface.composed();
    }

    // Reads the current slide back from the database, so the drawer gets what a board would load.
    SlideRecord storedSlide() { return BoardQueries::openAllSlides(install->db())->current(); }

private slots:
    void init()
    {
        install = std::make_unique<TestInstall>();
        clock.setFixed(QDateTime(QDate(2026, 3, 4), QTime(12, 0)));
    }

    void cleanup() { install.reset(); }

    void eachTurnReadsUprightOnTheTurnedScreen_data()
    {
        QTest::addColumn<int>("rotation");
        QTest::addColumn<QSize>("laidOut");
        QTest::newRow("not turned") << 0 << QSize(320, 180);
        // Quarter turns of 90 and 270 lay the slide out with width and height swapped, at 180×320.
        QTest::newRow("turned clockwise: portrait") << 90 << QSize(180, 320);
        QTest::newRow("upside down") << 180 << QSize(320, 180);
        QTest::newRow("turned anticlockwise: portrait") << 270 << QSize(180, 320);
    }

    void eachTurnReadsUprightOnTheTurnedScreen()
    {
        QFETCH(int, rotation);
        QFETCH(QSize, laidOut);
        // The lines are drawn over the picture apart from it: they must turn with it.
        install->addSlide("A", {{"SlideLineVisible", "True"},
                                {"SlideLineThickness", "4"},
                                {"Section1HeaderText", "Soups of the day"}});
        const SlideRecord slide = storedSlide();
        const QImage onScreen = drawn(slide, QSize(320, 180), rotation);
        // Whatever the turn, the output keeps the screen's own size.
        QCOMPARE(onScreen.size(), QSize(320, 180));
        // Turning the TV by rotation clockwise turns what it shows back upright.
        const QImage seen = onScreen.transformed(QTransform().rotate(rotation));
        // Example: at 90 the 320×180 output, turned 90° clockwise, becomes 180×320 and must match
        // the unturned 180×320 drawing exactly.
        QCOMPARE(seen, drawn(slide, laidOut, 0));
        // Not the same picture whichever way: a turn that went the wrong way would show.
        if (rotation != 0)
            QVERIFY(onScreen != drawn(slide, QSize(320, 180), 0));
    }

    void aRotationThatIsNoQuarterTurnIsDrawnAsNone()
    {
        install->addSlide("A");
        const SlideRecord slide = storedSlide();
        // 45° is no quarter turn, so the output must equal the unturned drawing.
        QCOMPARE(drawn(slide, QSize(160, 90), 45), drawn(slide, QSize(160, 90), 0));
    }

    void brevixConfWinsOverTheStoredSetting_data()
    {
        QTest::addColumn<QString>("configured");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("expected");
        QTest::addColumn<bool>("logged");
        // A null string writes no Brevix.conf. The stored property is written as given.
        QTest::newRow("neither") << QString() << QString() << 0 << false;
        QTest::newRow("the stored setting") << QString() << "90" << 90 << false;
        QTest::newRow("Brevix.conf over the stored setting") << "270"
                                                             << "90" << 270 << false;
        QTest::newRow("Brevix.conf over a stored value that is no turn")
            << "180"
            << "sideways" << 180 << false;
        // A stored 45 is no quarter turn, so the result is 0 and one line is logged.
        QTest::newRow("a stored value that is no turn") << QString() << "45" << 0 << true;
        // An unusable Brevix.conf value still wins: the result is 0 even though the stored 90 is
        // valid.
        QTest::newRow("Brevix.conf with a value that is no turn") << "91"
                                                                  << "90" << 0 << true;
    }

    void brevixConfWinsOverTheStoredSetting()
    {
        QFETCH(QString, configured);
        QFETCH(QString, stored);
        QFETCH(int, expected);
        QFETCH(bool, logged);
        // A folder apart from the install, holding only the Brevix.conf written here, if any.
        QTemporaryDir folder;
        if (!configured.isNull()) {
            QFile conf(QDir(folder.path()).filePath(BrevixConfig::fileName()));
            QVERIFY(conf.open(QIODevice::WriteOnly));
            conf.write("[Board]\nRotation=" + configured.toUtf8() + "\n");
        }
        BoardQueries::writeProperty(install->db(), ScreenRotation::column(), stored);
        LogCapture log;
        // The configured value comes from the folder, while each read consults the database.
        ScreenRotation rotation(BrevixConfig::readFrom(folder.path()).rotation());
        // A board reads it at every pass; what it cannot use is said once.
        QCOMPARE(rotation.read(&install->db()), expected);
        QCOMPARE(rotation.read(&install->db()), expected);
        // Two reads log at most one line.
        QCOMPARE(log.linesOf("brevix.board").size(), logged ? 1 : 0);
    }
};

QTEST_MAIN(TestScreenRotation)
#include "tst_screenrotation.moc"
