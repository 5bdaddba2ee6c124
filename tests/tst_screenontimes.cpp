/*
 * Data-driven checks of ScreenOnTimes::parse. They cover which moments a readable text counts as
 * on, the problem text and always-on fallback for unreadable texts, the next opening or closing
 * after a moment, and the plain-words summary. Each _data function lists rows, and its test
 * fetches the columns by name. The at helper builds local times in one March week, so a day number
 * fixes the weekday.
 */
#include "ScreenOnTimes.h"

#include <QtTest>

// 2026-03-02 is a Monday.
static QDateTime at(int dayOfMarch, int hour, int minute)
{
    return QDateTime(QDate(2026, 3, dayOfMarch), QTime(hour, minute));
}

// Weekdays open 06:00–22:00, and Saturday and Sunday open 08:00–20:00.
static const QString shopHours = QStringLiteral("Mon-Fri 06:00-22:00; Sat,Sun 08:00-20:00");

class TestScreenOnTimes : public QObject
{
    Q_OBJECT

private slots:
    void readableTextsSayWhenTheScreenIsOn_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("moment");
        QTest::addColumn<bool>("on");

        QTest::newRow("a weekday inside its hours") << shopHours << at(2, 12, 0) << true;
        // The end time is exclusive: at 22:00 the screen is already off.
        QTest::newRow("a weekday at closing") << shopHours << at(2, 22, 0) << false;
        QTest::newRow("a weekday before opening") << shopHours << at(2, 5, 59) << false;
        // Day 7 is a Saturday. 06:00 opens weekdays only, and Saturday opens at 08:00.
        QTest::newRow("Saturday at the weekday opening") << shopHours << at(7, 6, 0) << false;
        QTest::newRow("Sunday inside its hours") << shopHours << at(8, 19, 59) << true;
        // An empty text parses without a problem and means on at every moment.
        QTest::newRow("empty: always on") << "" << at(2, 3, 0) << true;
        QTest::newRow("no days: every day") << "07:00-09:00" << at(8, 8, 0) << true;
        // Day 8 is a Sunday, which falls inside the range from Saturday through Sunday to Monday.
        QTest::newRow("a range wrapping past Sunday")
            << "Sat-Mon 07:00-09:00" << at(8, 8, 0) << true;
        QTest::newRow("lower case, blanks after commas")
            << "sat, sun 07:00-09:00" << at(8, 8, 0) << true;
        // Day 7 is a Saturday at 01:30. Friday's window runs to 02:00, so the time belongs to
        // Friday.
        QTest::newRow("across midnight, after it, for the day it opened")
            << "Fri 18:00-02:00" << at(7, 1, 30) << true;
        // Day 6 is a Friday at 01:30. The late hours after midnight would belong to Thursday,
        // which is not listed.
        QTest::newRow("across midnight, after it, the day before was not open")
            << "Fri 18:00-02:00" << at(6, 1, 30) << false;
    }
    void readableTextsSayWhenTheScreenIsOn()
    {
        QFETCH(QString, text);
        QFETCH(QDateTime, moment);
        QFETCH(bool, on);
        const ScreenOnTimes times = ScreenOnTimes::parse(text);
        // A readable text must report an empty problem.
        QCOMPARE(times.problem(), QString());
        QCOMPARE(times.isOnAt(moment), on);
    }

    void unreadableTextsKeepTheScreenOnAndSayWhy_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("problem");

        QTest::newRow("a misspelt day")
            << "Mon-Fry 06:00-22:00"
            << "In \"Mon-Fry 06:00-22:00\": \"Fry\" is not a day: use Mon, Tue, Wed, Thu, Fri, "
               "Sat or Sun";
        // The problem quotes only the segment at fault ("Sat"), not the whole text.
        QTest::newRow("days without hours")
            << "Mon-Fri 06:00-22:00; Sat"
            << "In \"Sat\": no opening hours (HH:MM-HH:MM) after the days";
        QTest::newRow("an hour past the day")
            << "Mon 06:00-25:00"
            << "In \"Mon 06:00-25:00\": the end time \"25:00\" is not a time of day (HH:MM)";
        QTest::newRow("no end") << "Mon 06:00-"
                                << "In \"Mon 06:00-\": the opening hours need a start and an end "
                                   "(HH:MM-HH:MM)";
        // Equal start and end are refused instead of being read as a full day.
        QTest::newRow("opening and closing at once")
            << "Mon 06:00-06:00"
            << "In \"Mon 06:00-06:00\": the start and end times are the "
               "same (06:00)";
    }
    void unreadableTextsKeepTheScreenOnAndSayWhy()
    {
        QFETCH(QString, text);
        QFETCH(QString, problem);
        const ScreenOnTimes times = ScreenOnTimes::parse(text);
        QCOMPARE(times.problem(), problem);
        // An unreadable text falls back to always on, so there is no next change (an invalid
        // QDateTime).
        QVERIFY(times.isAlwaysOn());
        QVERIFY(times.isOnAt(at(2, 3, 0)));
        QVERIFY(!times.nextChangeAfter(at(2, 3, 0)).isValid());
    }

    void theNextChangeIsTheNextOpeningOrClosing_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("moment");
        QTest::addColumn<QDateTime>("change");

        QTest::newRow("open on a weekday: its closing")
            << shopHours << at(2, 12, 0) << at(2, 22, 0);
        // Day 6 is a Friday, closing at 22:00. The next change is Saturday's 08:00 opening, not
        // the weekday 06:00.
        QTest::newRow("Friday night: Saturday's later opening")
            << shopHours << at(6, 22, 0) << at(7, 8, 0);
        QTest::newRow("Sunday night: Monday's opening") << shopHours << at(8, 21, 0) << at(9, 6, 0);
        QTest::newRow("a window across midnight closes the next day")
            << "Fri 18:00-02:00" << at(6, 20, 0) << at(7, 2, 0);
        // At 09:00 the windows 08:00–12:00 and 12:00–14:00 join, so 12:00 is no change and the
        // answer is 14:00.
        QTest::newRow("windows that meet are one opening")
            << "Mon 08:00-12:00; Mon 12:00-14:00" << at(2, 9, 0) << at(2, 14, 0);
        // At the Monday 09:00 closing, the only opening left is the next Monday at 08:00, seven
        // days later.
        QTest::newRow("a week ahead") << "Mon 08:00-09:00" << at(2, 9, 0) << at(9, 8, 0);
    }
    void theNextChangeIsTheNextOpeningOrClosing()
    {
        QFETCH(QString, text);
        QFETCH(QDateTime, moment);
        QFETCH(QDateTime, change);
        QCOMPARE(ScreenOnTimes::parse(text).nextChangeAfter(moment), change);
    }

    void theHoursReadInPlainWords_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("words");

        QTest::newRow("empty") << ""
                               << "Always on";
        // The summary uses an en dash, calls Mon–Fri "Weekdays" and joins listed days with "and".
        QTest::newRow("weekdays and the weekend")
            << shopHours
            << "Weekdays 06:00–22:00, Sat and Sun 08:00–20:00; the screen is off at other times";
        // A window whose end is before its start is marked as ending the next day.
        QTest::newRow("across midnight")
            << "Fri,Sat 18:00-02:00"
            << "Fri and Sat 18:00–02:00 (ends the next day); the screen is off at other times";
    }
    void theHoursReadInPlainWords()
    {
        QFETCH(QString, text);
        QFETCH(QString, words);
        QCOMPARE(ScreenOnTimes::parse(text).describe(), words);
    }
};

QTEST_GUILESS_MAIN(TestScreenOnTimes)
#include "tst_screenontimes.moc"
