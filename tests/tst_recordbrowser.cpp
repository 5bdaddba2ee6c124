/*
 * Tests RecordBrowser without a window, over a real BoardSlides table in a fresh TestInstall. It
 * records what the browser's View callbacks display into shown, and what it tells through
 * ScriptedPrompts. Every test builds its browser with browse(), which stores the slides, opens an
 * EditorRecordset in BoardQueries::slideOrder() order and hands it over. init gives each test a
 * new install, an empty prompt log and an empty shown list; cleanup releases the recordset before
 * the install that holds its database.
 */
#include "BoardQueries.h"
#include "EditorRecordset.h"
#include "LogCapture.h"
#include "RecordBrowser.h"
#include "ScriptedPrompts.h"
#include "TestInstall.h"

#include <QtTest>
#include <memory>

// Registering PastLast as a metatype lets it serve as a QTest data column and a QFETCH type.
Q_DECLARE_METATYPE(RecordBrowser::PastLast)

// The record browsing of the admin editors over a real slide list, with no window: what it
// shows, what it says, and which navigation buttons it leaves enabled.
class TestRecordBrowser : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestInstall> install;
    // Held by the fixture because the browser receives only a raw pointer. Each browse() call
    // replaces it, and cleanup drops it only after the test's browser has gone out of scope.
    std::unique_ptr<EditorRecordset> records;
    ScriptedPrompts prompts;
    QStringList shown; // slide names in the order shown; "none" for the empty editor

    // Slides are named by successive letters from A, so three slides give A, B and C at positions
    // 0, 1 and 2. The first View callback records a slide's SlideName; the second records "none"
    // when there is no slide to show.
    std::unique_ptr<RecordBrowser> browse(int slides, RecordBrowser::PastLast pastLast)
    {
        for (int n = 0; n < slides; ++n)
            install->addSlide(QString(QChar('A' + n)));
        records = std::make_unique<EditorRecordset>(install->db(), QStringLiteral("BoardSlides"),
                                                    QLatin1String(BoardQueries::slideOrder()));
        auto browser = std::make_unique<RecordBrowser>(
            prompts, pastLast,
            RecordBrowser::View{
                [this](const SlideRecord& slide) { shown << slide.text("SlideName"); },
                [this] { shown << "none"; }});
        browser->setRecords(records.get());
        return browser;
    }

    QStringList told() const
    {
        QStringList titles;
        for (const ScriptedPrompts::Message& m : prompts.messages)
            titles << m.title;
        return titles;
    }

private slots:
    void init()
    {
        install = std::make_unique<TestInstall>();
        // Assigning a fresh object clears the messages left by the previous test.
        prompts = ScriptedPrompts();
        shown.clear();
    }

    void cleanup()
    {
        records.reset();
        install.reset();
    }

    // Each row starts at position from among A, B and C, takes one step, and checks what was
    // shown, which titles were told, where the recordset stands and which buttons stay enabled.
    // For example, next from 2 with SayLastRecord shows nothing, tells "Last Record" and disables
    // next, while StayQuietly shows C again and leaves both buttons enabled.
    void aStep_data()
    {
        QTest::addColumn<RecordBrowser::PastLast>("pastLast");
        QTest::addColumn<int>("from");
        QTest::addColumn<QString>("step");
        QTest::addColumn<QStringList>("expectedShown");
        QTest::addColumn<QStringList>("expectedTold");
        QTest::addColumn<int>("position");
        QTest::addColumn<bool>("previousEnabled");
        QTest::addColumn<bool>("nextEnabled");
        const auto say = RecordBrowser::PastLast::SayLastRecord;
        const auto quiet = RecordBrowser::PastLast::StayQuietly;
        QTest::newRow("next in the middle shows the next")
            << say << 0 << "next" << QStringList{"B"} << QStringList{} << 1 << true << true;
        QTest::newRow("previous in the middle shows the previous")
            << say << 2 << "previous" << QStringList{"B"} << QStringList{} << 1 << true << true;
        // StayQuietly still tells "First Record" here, because the choice only changes what
        // happens when stepping past the last record.
        QTest::newRow("previous on the first says so and stays")
            << quiet << 0 << "previous" << QStringList{} << QStringList{"First Record"} << 0
            << false << true;
        QTest::newRow("next on the last says so and stays")
            << say << 2 << "next" << QStringList{} << QStringList{"Last Record"} << 2 << true
            << false;
        QTest::newRow("next on the last stays quietly where asked")
            << quiet << 2 << "next" << QStringList{"C"} << QStringList{} << 2 << true << true;
    }

    void aStep()
    {
        QFETCH(RecordBrowser::PastLast, pastLast);
        QFETCH(int, from);
        QFETCH(QString, step);
        QFETCH(QStringList, expectedShown);
        QFETCH(QStringList, expectedTold);
        QFETCH(int, position);
        QFETCH(bool, previousEnabled);
        QFETCH(bool, nextEnabled);
        const auto browser = browse(3, pastLast);
        browser->moveTo(from);
        // Cleared after moveTo so that only what the step itself displays is compared.
        shown.clear();
        if (step == "next")
            browser->moveNext();
        else
            browser->movePrevious();
        QCOMPARE(shown, expectedShown);
        QCOMPARE(told(), expectedTold);
        QCOMPARE(records->position(), position);
        QCOMPARE(browser->previousEnabled(), previousEnabled);
        QCOMPARE(browser->nextEnabled(), nextEnabled);
    }

    // After a delete the browser shows the slide that followed, the new last slide when the last
    // was deleted, or the empty editor when none remain. left lists the stored names in name
    // order.
    void aDeleteShowsTheNext_data()
    {
        QTest::addColumn<int>("slides");
        QTest::addColumn<int>("deleted");
        QTest::addColumn<QStringList>("expectedShown");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("in the middle: the one that followed")
            << 3 << 1 << QStringList{"C"} << QStringList{"A", "C"};
        QTest::newRow("the last: the new last")
            << 3 << 2 << QStringList{"B"} << QStringList{"A", "B"};
        QTest::newRow("the only one: an empty editor")
            << 1 << 0 << QStringList{"none"} << QStringList{};
    }

    void aDeleteShowsTheNext()
    {
        QFETCH(int, slides);
        QFETCH(int, deleted);
        QFETCH(QStringList, expectedShown);
        QFETCH(QStringList, left);
        const auto browser = browse(slides, RecordBrowser::PastLast::SayLastRecord);
        browser->moveTo(deleted);
        shown.clear();
        // The argument becomes the text of the single "Deleted" message checked below.
        browser->deleteCurrent(QStringLiteral("The slide was deleted."));
        QCOMPARE(shown, expectedShown);
        QCOMPARE(prompts.messages.size(), 1);
        QCOMPARE(prompts.messages[0].title, QString("Deleted"));
        QCOMPARE(prompts.messages[0].text, QString("The slide was deleted."));
        QStringList stored;
        // Read straight from the table, so the row is shown to be gone from the database and not
        // only from the recordset.
        for (QSqlQuery names = install->db().run("SELECT SlideName FROM BoardSlides ORDER BY "
                                                 "SlideName");
             names.next();)
            stored << names.value(0).toString();
        QCOMPARE(stored, left);
    }

    void anEmptyListShowsNothingAndLogsNothing()
    {
        // Created before the browser, so anything logged while the recordset opens is captured as
        // well.
        const LogCapture log;
        const auto browser = browse(0, RecordBrowser::PastLast::SayLastRecord);
        browser->showCurrent();
        QCOMPARE(shown, QStringList{"none"});
        // Each button that leads nowhere goes off once pressed.
        browser->moveNext();
        QVERIFY(!browser->nextEnabled());
        browser->movePrevious();
        QVERIFY(!browser->previousEnabled());
        QCOMPARE(shown, QStringList{"none"});
        QVERIFY(prompts.messages.isEmpty());
        QVERIFY(log.linesOf("brevix.db").isEmpty());
    }
};

// No GUI application is needed, since the browser only calls back into the View.
QTEST_GUILESS_MAIN(TestRecordBrowser)
#include "tst_recordbrowser.moc"
