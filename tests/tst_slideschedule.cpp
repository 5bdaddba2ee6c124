/*
 * Checks SlideSchedule. From a slide's start time, end time and seven-character weekday mask, it
 * decides whether the slide shows at a moment and describes the window in words. problem() is
 * empty only when those texts could be read. An unreadable window falls back to showing at all
 * times. The showsAt that takes a SlideRecord logs a failing window once, not on every call, and
 * logs again once the window reads again.
 */
#include "LogCapture.h"
#include "SlideRecord.h"
#include "SlideSchedule.h"

#include <QtTest>

// 2026-03-02 is a Monday.
static QDateTime at(int dayOfMarch, int hour, int minute)
{
    // dayOfMarch counts from that Monday: 2 is Monday, 4 Wednesday, 6 Friday, 7 Saturday and 8
    // Sunday.
    return QDateTime(QDate(2026, 3, dayOfMarch), QTime(hour, minute));
}

class TestSlideSchedule : public QObject
{
    Q_OBJECT

private slots:
    void aSlideShowsInsideItsWindow_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("weekdays");
        QTest::addColumn<QDateTime>("moment");
        QTest::addColumn<bool>("shows");
        // readable states whether problem() is expected to be empty.
        QTest::addColumn<bool>("readable");

        QTest::newRow("inside a morning window") << "06:00"
                                                 << "11:00"
                                                 << "" << at(2, 8, 0) << true << true;
        QTest::newRow("at its start minute") << "06:00"
                                             << "11:00"
                                             << "" << at(2, 6, 0) << true << true;
        // The start minute is inside the window and the end minute is not.
        QTest::newRow("the minute before its start") << "06:00"
                                                     << "11:00"
                                                     << "" << at(2, 5, 59) << false << true;
        QTest::newRow("at its end minute") << "06:00"
                                           << "11:00"
                                           << "" << at(2, 11, 0) << false << true;
        // The mask "0000100" ticks only Friday. Friday 23:30 shows.
        QTest::newRow("across midnight, before midnight on its day")
            << "22:00"
            << "02:00"
            << "0000100" << at(6, 23, 30) << true << true;
        // Saturday 01:00 belongs to Friday's window, so it shows even though Saturday is unticked.
        QTest::newRow("across midnight, after midnight, counted for the day it opened")
            << "22:00"
            << "02:00"
            << "0000100" << at(7, 1, 0) << true << true;
        // Friday 01:00 belongs to Thursday's window, and Thursday is unticked.
        QTest::newRow("across midnight, after midnight following a day that is off")
            << "22:00"
            << "02:00"
            << "0000100" << at(6, 1, 0) << false << true;
        QTest::newRow("across midnight, at its end minute") << "22:00"
                                                            << "02:00"
                                                            << "" << at(7, 2, 0) << false << true;
        QTest::newRow("across midnight, in the day between") << "22:00"
                                                             << "02:00"
                                                             << "" << at(6, 12, 0) << false << true;
        // An end of 00:00 means the end of the day, not an empty window.
        QTest::newRow("an end of 00:00 runs to midnight") << "22:00"
                                                          << "00:00"
                                                          << "" << at(2, 23, 59) << true << true;
        QTest::newRow("weekdays on a Wednesday") << ""
                                                 << ""
                                                 << "1111100" << at(4, 12, 0) << true << true;
        QTest::newRow("weekdays on a Sunday") << ""
                                              << ""
                                              << "1111100" << at(8, 12, 0) << false << true;
        // With only a start, the slide shows until the end of each day. With only an end, it shows
        // from midnight until that end.
        QTest::newRow("only a start, late in the day") << "10:00"
                                                       << ""
                                                       << "" << at(7, 23, 59) << true << true;
        QTest::newRow("only a start, before it") << "10:00"
                                                 << ""
                                                 << "" << at(7, 9, 59) << false << true;
        QTest::newRow("only an end, from midnight") << ""
                                                    << "11:00"
                                                    << "" << at(2, 0, 0) << true << true;
        QTest::newRow("only an end, at it") << ""
                                            << "11:00"
                                            << "" << at(2, 11, 0) << false << true;
        QTest::newRow("all empty shows always") << ""
                                                << ""
                                                << "" << at(8, 3, 0) << true << true;
        // A one-digit hour with blanks around it reads as 06:00, so 05:59 falls outside.
        QTest::newRow("a one-digit hour and blanks around it")
            << " 6:00 "
            << "11:00"
            << "" << at(2, 5, 59) << false << true;
        // From here on, every row is unreadable and shows at all times. The causes are an hour
        // past 23, "11h00", a start equal to the end, a six-character mask, marks other than 0 and
        // 1, and a mask with no day.
        QTest::newRow("an hour past 23 shows always") << "25:00"
                                                      << "26:00"
                                                      << "" << at(2, 12, 0) << true << false;
        QTest::newRow("another form of time shows always") << "06:00"
                                                           << "11h00"
                                                           << "" << at(2, 12, 0) << true << false;
        QTest::newRow("start equal to end shows always") << "10:00"
                                                         << "10:00"
                                                         << "" << at(2, 12, 0) << true << false;
        QTest::newRow("a week of six days shows always")
            << ""
            << ""
            << "000001" << at(2, 12, 0) << true << false;
        QTest::newRow("a week with other marks shows always")
            << ""
            << ""
            << "00000yy" << at(2, 12, 0) << true << false;
        QTest::newRow("a week without a day shows always")
            << "06:00"
            << "11:00"
            << "0000000" << at(2, 12, 0) << true << false;
    }

    void aSlideShowsInsideItsWindow()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, weekdays);
        QFETCH(QDateTime, moment);
        QFETCH(bool, shows);
        QFETCH(bool, readable);
        const SlideSchedule schedule = SlideSchedule::fromTexts(start, end, weekdays);
        QCOMPARE(schedule.showsAt(moment), shows);
        QCOMPARE(schedule.problem().isEmpty(), readable);
    }

    void describedInPlainWords_data()
    {
        // Each row gives the window texts and the words describe() must return.
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("weekdays");
        QTest::addColumn<QString>("words");
        QTest::newRow("always") << ""
                                << ""
                                << ""
                                << "Every day";
        // The start's one-digit hour is written as 06:00, and "1111100" is called Weekdays.
        QTest::newRow("weekday mornings") << "6:00"
                                          << "11:00"
                                          << "1111100"
                                          << "Weekdays 06:00–11:00";
        QTest::newRow("weekend from ten") << "10:00"
                                          << ""
                                          << "0000011"
                                          << "Sat and Sun from 10:00";
        // Days that are not next to each other are listed, with "and" before the last.
        QTest::newRow("single days until eleven") << ""
                                                  << "11:00"
                                                  << "1010100"
                                                  << "Mon, Wed and Fri until 11:00";
        // Four days in a row become the range "Mon–Thu". An end before the start adds "(ends the
        // next day)".
        QTest::newRow("a run of days, across midnight")
            << "22:00"
            << "02:00"
            << "1111001"
            << "Mon–Thu and Sun 22:00–02:00 (ends the next day)";
        // An unreadable window is described as "Every day", matching how it is shown.
        QTest::newRow("unreadable reads as always") << "25:00"
                                                    << ""
                                                    << "1111100"
                                                    << "Every day";
    }

    void describedInPlainWords()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, weekdays);
        QFETCH(QString, words);
        QCOMPARE(SlideSchedule::fromTexts(start, end, weekdays).describe(), words);
    }

    void anUnreadableStoredWindowIsLoggedWithoutRepeatingAndTheSlideShows()
    {
        LogCapture log;
        SlideRecord slide;
        // The log line names the slide by name and ID.
        slide.set("ID", 7);
        slide.set("SlideName", "Brunch");
        slide.set("SlideStartTime", "9 am");
        // "9 am" is not HH:MM, so the slide shows at 03:00 and again at 04:00, but only one line
        // is logged for both calls.
        QVERIFY(SlideSchedule::showsAt(slide, at(2, 3, 0)));
        QVERIFY(SlideSchedule::showsAt(slide, at(2, 4, 0)));
        QCOMPARE(
            log.linesOf("brevix.db"),
            QStringList{"Slide \"Brunch\" (ID 7) showing window failed: the start time "
                        "\"9 am\" is not a time of day (HH:MM); the slide shows at all times"});

        slide.set("SlideStartTime", "09:00");
        // Once the start reads as 09:00, 04:00 is before it and the slide is hidden. The recovery
        // is logged as the latest line.
        QVERIFY(!SlideSchedule::showsAt(slide, at(2, 4, 0)));
        QCOMPARE(log.linesOf("brevix.db").last(),
                 "Slide \"Brunch\" (ID 7) showing window works again");
    }
};

QTEST_GUILESS_MAIN(TestSlideSchedule)
#include "tst_slideschedule.moc"
