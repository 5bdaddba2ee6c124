/*
 * Checks what a board reports about itself in its heartbeat row: a JPEG thumbnail of the shown
 * picture, its state in words, its latest logged warning, and how rows are stored per board name
 * on every test database engine. The last test runs a real BoardWindow. It calls beat and
 * checkAsked on the window's HeartbeatWriter and reads the rows back, checking that a write
 * follows a beat and each new ask once, and nothing else. Helpers measure how much of a picture is
 * near a colour, make repeatable noise and fill in a complete heartbeat record.
 */
#include "BoardHeartbeats.h"
#include "BoardReport.h"
#include "BoardThumbnail.h"
#include "BoardWindow.h"
#include "Clock.h"
#include "HeartbeatWriter.h"
#include "LastWarning.h"
#include "Logging.h"
#include "ScriptedPrompts.h"
#include "TestInstall.h"

#include <QRandomGenerator>
#include <QSignalSpy>
#include <QtTest>

// Registers the optional outcome with the meta-type system so it can serve as a QTest data column.
Q_DECLARE_METATYPE(std::optional<DrawnSlide::Outcome>)

namespace
{
// The share of a picture's pixels within a small distance of a colour.
double shareNear(const QImage& picture, const QColor& colour)
{
    // A pixel counts as near when each channel differs by less than 24. For example, if every
    // pixel of a 480x270 thumbnail lies within that distance of red, the share is 1.0.
    int near = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QColor pixel = picture.pixelColor(x, y);
            if (qAbs(pixel.red() - colour.red()) < 24 &&
                qAbs(pixel.green() - colour.green()) < 24 &&
                qAbs(pixel.blue() - colour.blue()) < 24)
                ++near;
        }
    return double(near) / (picture.width() * picture.height());
}

QImage noise(const QSize& size)
{
    QImage picture(size, QImage::Format_RGB32);
    // The fixed seed 7 makes the noise the same on every run. OR-ing with 0xff000000 makes each
    // pixel opaque. Random pixels compress badly, which is what pushes the encoder past its size
    // cap.
    QRandomGenerator random(7);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            picture.setPixel(x, y, random.generate() | 0xff000000u);
    return picture;
}

// Fills every field, with a start time one hour before seen and a fixed warning text, so later
// comparisons can predict each stored value.
BoardHeartbeat heartbeat(const QString& name, const QDateTime& seen, const QByteArray& thumbnail)
{
    BoardHeartbeat board;
    board.name = name;
    board.host = QStringLiteral("pc-1");
    board.programVersion = QStringLiteral("1.0");
    board.lastSeen = seen;
    board.shownSlide = QStringLiteral("Breakfast");
    board.state = QStringLiteral("Showing slides");
    board.startedAt = seen.addSecs(-3600);
    board.screenSize = QStringLiteral("1920x1080");
    board.lastWarning = QStringLiteral("brevix.db: locked");
    board.thumbnail = thumbnail;
    return board;
}
} // namespace

// What a board says of itself with each heartbeat, and how its row is written.
class TestBoardHeartbeats : public QObject
{
    Q_OBJECT

    const QDateTime now{QDate(2026, 3, 4), QTime(12, 0), Qt::UTC};

private slots:
    void theThumbnailIsSmallAndKeepsThePicture_data()
    {
        QTest::addColumn<QImage>("picture");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("flat");
        // 1920 wide must come out at 480, and the 300-wide picture stays at 300. The noise row
        // passes width 0, which skips the width comparison.
        QImage screen(1920, 1080, QImage::Format_RGB32);
        screen.fill(QColor(200, 30, 40));
        QImage small(300, 200, QImage::Format_ARGB32);
        small.fill(QColor(20, 160, 60));
        QTest::newRow("full HD, scaled down") << screen << 480 << true;
        QTest::newRow("small, never scaled up") << small << 300 << true;
        // Noise does not fit at any quality at full width: it is made smaller still.
        QTest::newRow("noise") << noise(QSize(1920, 1080)) << 0 << false;
    }

    // Each thumbnail must fit in maxBytes, decode as JPEG and be no wider than maxWidth. A flat
    // picture must keep more than 95% of its pixels near its original colour. A null image gives
    // empty bytes.
    void theThumbnailIsSmallAndKeepsThePicture()
    {
        QFETCH(QImage, picture);
        QFETCH(int, width);
        QFETCH(bool, flat);
        const QByteArray bytes = BoardThumbnail::fromPicture(picture);
        QVERIFY(bytes.size() <= BoardThumbnail::maxBytes);
        const QImage thumbnail = QImage::fromData(bytes, "JPEG");
        QVERIFY(!thumbnail.isNull());
        QVERIFY(thumbnail.width() <= BoardThumbnail::maxWidth);
        if (width)
            QCOMPARE(thumbnail.width(), width);
        if (flat)
            QVERIFY(shareNear(thumbnail, picture.pixelColor(0, 0)) > 0.95);
        QVERIFY(BoardThumbnail::fromPicture(QImage()).isEmpty());
    }

    // Only outcomes where a slide was drawn, even if it failed part way, are worded as showing
    // slides. NothingToShow gives the default picture together with the reason passed in, here
    // "locked". An announcement takes precedence over that.
    void theStateIsSaidInWords_data()
    {
        QTest::addColumn<std::optional<DrawnSlide::Outcome>>("shown");
        QTest::addColumn<bool>("announcement");
        QTest::addColumn<QString>("words");
        using O = DrawnSlide::Outcome;
        const std::optional<O> none;
        QTest::newRow("nothing drawn yet") << none << false << "Nothing to show now";
        QTest::newRow("a slide") << std::optional(O::Drawn) << false << "Showing slides";
        QTest::newRow("a slide with its board message")
            << std::optional(O::BoardMessage) << false << "Showing slides";
        QTest::newRow("a slide that failed part way")
            << std::optional(O::Failed) << false << "Showing slides";
        QTest::newRow("an empty slide table")
            << std::optional(O::BackgroundOnly) << false << "Nothing to show now";
        QTest::newRow("the fallback")
            << std::optional(O::NothingToShow) << false << "Default picture: locked";
        QTest::newRow("an announcement over the fallback")
            << std::optional(O::NothingToShow) << true << "Announcement";
    }

    void theStateIsSaidInWords()
    {
        QFETCH(std::optional<DrawnSlide::Outcome>, shown);
        QFETCH(bool, announcement);
        QFETCH(QString, words);
        QCOMPARE(BoardReport::stateWords(shown, QStringLiteral("locked"), announcement), words);
    }

    // The time is taken before any warning is logged, so every warning below counts as recent.
    // Info lines never replace the last warning.
    void theLastWarningIsKeptWhileItIsRecent()
    {
        const QDateTime before = QDateTime::currentDateTimeUtc();
        LastWarning::install();
        LastWarning::install(); // once only: a second would chain itself
        qCInfo(lcDb) << "an ordinary line";
        qCWarning(lcDb).noquote() << "first";
        qCWarning(lcBoard).noquote() << "second";
        qCInfo(lcDb) << "another ordinary line";
        // The later warning wins, prefixed with its own category name; noquote keeps the text free
        // of quotes.
        QCOMPARE(LastWarning::line(before), "brevix.board: second");
        // A warning older than the moment asked about no longer counts.
        QCOMPARE(LastWarning::line(QDateTime::currentDateTimeUtc().addSecs(1)), QString());
    }

    void theRowIsOverwrittenNeverAdded_data()
    {
        QTest::addColumn<QString>("engine");
        // One row per engine that TestInstall knows of, so the storage rules are checked on each.
        for (const QString& engine : TestInstall::engines())
            QTest::newRow(qPrintable(engine)) << engine;
    }

    void theRowIsOverwrittenNeverAdded()
    {
        QFETCH(QString, engine);
        // The server engine is skipped, with its reason, when no test server can be reached.
        if (engine == QLatin1String("postgresql") && !TestServerDatabase::isAvailable())
            QSKIP(TestServerDatabase::unavailableReason());
        TestInstall install(engine);
        // Front is written three times and Back once, so the table must end with two rows. The
        // test reads Front at index 1.
        BoardHeartbeats::record(install.db(), heartbeat("Front", now, "first"));
        BoardHeartbeats::record(install.db(), heartbeat("Back", now, "back"));
        BoardHeartbeats::record(install.db(), heartbeat("Front", now.addSecs(60), "second"));
        // Without the thumbnail the stored one stays.
        BoardHeartbeat last = heartbeat("Front", now.addSecs(120), QByteArray());
        last.state = QStringLiteral("Default picture: locked");
        // The last write for Front has no thumbnail and passes false. Its other fields take the
        // newest values: lastSeen 120 s on, startedAt 120 - 3600 s from now. The thumbnail from
        // the previous write, "second", stays.
        BoardHeartbeats::record(install.db(), last, false);

        const QList<BoardHeartbeat> boards = BoardHeartbeats::all(install.db());
        QCOMPARE(boards.size(), 2);
        const BoardHeartbeat& front = boards.at(1);
        QCOMPARE(front.name, "Front");
        QCOMPARE(front.lastSeen, now.addSecs(120));
        QCOMPARE(front.state, "Default picture: locked");
        QCOMPARE(front.thumbnail, QByteArray("second"));
        QCOMPARE(front.startedAt, now.addSecs(120 - 3600));
        QCOMPARE(front.screenSize, "1920x1080");
        QCOMPARE(front.lastWarning, "brevix.db: locked");
        // Recording never sets the ask time; only askForPictures does.
        QVERIFY(!front.pictureAskedAt.isValid());

        // One call stamps every row. A name with no row gives an invalid date time rather than an
        // error.
        BoardHeartbeats::askForPictures(install.db(), now.addSecs(180));
        for (const BoardHeartbeat& board : BoardHeartbeats::all(install.db()))
            QCOMPARE(board.pictureAskedAt, now.addSecs(180));
        QCOMPARE(BoardHeartbeats::pictureAskedAt(install.db(), "Back"), now.addSecs(180));
        QVERIFY(!BoardHeartbeats::pictureAskedAt(install.db(), "Nobody").isValid());
    }

    // A single PC: the board writes its row into the file, on a thread of its own.
    void theBoardSendsAThumbnailOfItsDrawnSlideAndAnswersAnAsk()
    {
        // Waits up to 20 s for a drawn outcome and for preparation to end, so the thumbnail shows
        // the drawn slide. A beat must write one row naming the state, the slide and the build's
        // version. Its thumbnail must be 480 wide and more than half the red background.
        TestInstall install;
        install.addSlide(QStringLiteral("A"));
        ScriptedPrompts prompts;
        Clock clock;
        BoardWindow window(install.folder(), prompts, clock);
        QVERIFY(window.load());
        QTRY_VERIFY_WITH_TIMEOUT(window.cycle().shownOutcome().has_value(), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(!window.cycle().isPreparing(), 20000);
        QSignalSpy written(&window.heartbeat(), &HeartbeatWriter::written);

        window.heartbeat().beat();
        QVERIFY(written.wait(10000));
        // The written signal's first argument must be true for this write.
        QCOMPARE(written.last().first().toBool(), true);
        QList<BoardHeartbeat> boards = BoardHeartbeats::all(install.db());
        QCOMPARE(boards.size(), 1);
        QCOMPARE(boards.first().state, "Showing slides");
        QCOMPARE(boards.first().shownSlide, "A");
        QCOMPARE(boards.first().programVersion, BREVIX_VERSION);
        const QImage thumbnail = QImage::fromData(boards.first().thumbnail, "JPEG");
        QCOMPARE(thumbnail.width(), 480);
        QVERIFY2(shareNear(thumbnail, TestInstall::redBackground) > 0.5,
                 "the thumbnail is not the slide's red background");

        // Nothing asked: nothing written.
        window.heartbeat().checkAsked();
        // The spy must stay empty for a full second after a check with nothing asked.
        QVERIFY(!written.wait(1000));
        const QDateTime first = boards.first().lastSeen;
        // The ask is one millisecond after the stored lastSeen, so it is newer than the last write
        // and must be answered.
        BoardHeartbeats::askForPictures(install.db(), first.addMSecs(1));
        window.heartbeat().checkAsked();
        QVERIFY(written.wait(5000));
        boards = BoardHeartbeats::all(install.db());
        QCOMPARE(boards.size(), 1);
        QVERIFY(boards.first().lastSeen > first);
        // Answered once.
        window.heartbeat().checkAsked();
        // After answering, the same ask is no longer newer than the row, so a further check writes
        // nothing.
        QVERIFY(!written.wait(1000));
    }
};

QTEST_MAIN(TestBoardHeartbeats)
#include "tst_boardheartbeats.moc"
