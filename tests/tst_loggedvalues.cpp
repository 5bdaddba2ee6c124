#include "DbError.h"
#include "LogCapture.h"
#include "SlideRecord.h"
#include "SlideSchedule.h"
#include "TextNumber.h"

#include <QtTest>

namespace
{
enum class Path { Number, TruthValue, ShowingWindow, SlideName };

// A value of a hundred thousand characters, readable at its start.
const QString hugeValue = QStringLiteral("12x") + QString(100'000 - 3, QLatin1Char('9'));

// What the program writes about the value on that path: the error's message, or the log line.
QString toldAbout(Path path, const QString& value)
{
    try {
        switch (path) {
        case Path::Number:
            TextNumber::toInt32(value, QStringLiteral("SlideFontColor"));
            break;
        case Path::TruthValue:
            TextNumber::toBool(value, QStringLiteral("SlideLineVisible"));
            break;
        case Path::ShowingWindow:
        case Path::SlideName: {
            LogCapture log;
            SlideRecord slide;
            slide.set("ID", 7);
            slide.set("SlideName", path == Path::SlideName ? value : QStringLiteral("Brunch"));
            slide.set("SlideStartTime", path == Path::ShowingWindow ? value : QStringLiteral("x"));
            SlideSchedule::read(slide);
            // Cleared, so that the next row's slide 7 fails afresh.
            slide.set("SlideStartTime", QString());
            SlideSchedule::read(slide);
            return log.linesOf("brevix.db").value(0);
        }
        }
    } catch (const DbError& error) {
        return error.describe();
    }
    return QString();
}
} // namespace

Q_DECLARE_METATYPE(Path)

// A malformed stored value is quoted in log lines and messages by its start and its length,
// never whole: one value of 100 kB made every line about it 100 kB long.
class TestLoggedValues : public QObject
{
    Q_OBJECT

private slots:
    void aLongValueIsQuotedByItsStart_data()
    {
        QTest::addColumn<Path>("path");
        QTest::newRow("a number") << Path::Number;
        QTest::newRow("a truth value") << Path::TruthValue;
        QTest::newRow("a showing window") << Path::ShowingWindow;
        QTest::newRow("a slide's name") << Path::SlideName;
    }

    void aLongValueIsQuotedByItsStart()
    {
        QFETCH(Path, path);
        const QString told = toldAbout(path, hugeValue);
        QVERIFY2(told.contains(hugeValue.left(80) + "… (100000 characters in all)"),
                 qPrintable(told.left(300)));
        QVERIFY2(told.size() < 400, qPrintable(told.left(300)));
    }

    void aShortValueIsQuotedWhole_data()
    {
        QTest::addColumn<Path>("path");
        QTest::addColumn<QString>("value");
        QTest::newRow("a number") << Path::Number << "12x";
        QTest::newRow("a showing window") << Path::ShowingWindow << QString(80, '9');
    }

    void aShortValueIsQuotedWhole()
    {
        QFETCH(Path, path);
        QFETCH(QString, value);
        const QString told = toldAbout(path, value);
        QVERIFY2(told.contains("\"" + value + "\"") || told.contains("'" + value + "'"),
                 qPrintable(told));
        QVERIFY(!told.contains("characters in all"));
    }
};

QTEST_GUILESS_MAIN(TestLoggedValues)
#include "tst_loggedvalues.moc"
