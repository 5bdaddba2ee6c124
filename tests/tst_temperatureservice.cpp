/*
 * Tests the temperature service against a local page server that either answers with canned HTTP
 * pages or never replies, while the tests move a fixed clock forward by hand. Each test builds a
 * server, points the service at it with setSite, and waits for the fetched signal before it reads
 * current(). init puts the clock back to the same moment before every test, and later() moves it
 * on by whole seconds. Freshness and the refresh schedule are therefore checked without real
 * waiting. Starting the schedule timer at zero forces the next refresh.
 */
#include "Clock.h"
#include "LogCapture.h"
#include "PageServer.h"
#include "TemperatureService.h"

#include <QSignalSpy>
#include <QtTest>

namespace
{
// Builds a whole HTTP/1.1 response whose Content-Length is taken from the body, so the reply holds
// exactly that many bytes; Connection: close ends the exchange after one reply. For the warm body
// below, 17 bytes long, the header reads Content-Length: 17.
QByteArray page(const QByteArray& status, const QByteArray& body)
{
    return "HTTP/1.1 " + status + "\r\nContent-Length: " + QByteArray::number(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

// The tests expect "72" and "41" from these two readings, so the shown temperature carries no
// decimal part.
const QByteArray warm = page("200 OK", "Temp: >72.5&deg;F");
const QByteArray cold = page("200 OK", "Temp: >41.0&deg;F");
// A failing status with an empty body, used to make one refresh fail.
const QByteArray broken = page("503 Service Unavailable", "");
} // namespace

class TestTemperatureService : public QObject
{
    Q_OBJECT

    Clock clock;

    // Pins the clock at its current time plus the given seconds, so the service sees time pass
    // only when a test asks for it.
    void later(int seconds) { clock.setFixed(clock.now().addSecs(seconds)); }

    static void waitForFetch(TemperatureService& service)
    {
        // The spy records only signals emitted after it is made, so it is created before control
        // goes back to the event loop; wait then runs the loop for up to five seconds.
        QSignalSpy fetched(&service, &TemperatureService::fetched);
        // A failed QVERIFY returns from this helper only, but the test is still marked as failed.
        QVERIFY(fetched.wait(5000));
    }

private slots:
    // Every test starts from the same fixed moment, so the seconds added by later() add up only
    // within one test.
    void init() { clock.setFixed(QDateTime(QDate(2026, 7, 1), QTime(9, 0))); }

    void aTemperatureIsShownForAnHourAfterItWasFetched()
    {
        PageServer site(PageServer::Behaviour::Answer, warm);
        TemperatureService service(clock);
        // Before any site is set there is nothing to show, and current() reports that as an empty
        // string.
        QCOMPARE(service.current(), QString());
        service.setSite("14588", site.address());
        waitForFetch(service);
        QCOMPARE(service.current(), QString("72"));
        // At exactly freshForSeconds after the fetch the value still stands, and one second later
        // it is dropped, so the limit is inclusive.
        later(TemperatureService::freshForSeconds);
        QCOMPARE(service.current(), QString("72"));
        later(1);
        QCOMPARE(service.current(), QString());
    }

    void theScheduleRefreshesAndAFailureKeepsTheLastTemperatureAndRetriesSooner()
    {
        LogCapture log;
        // The server answers its three requests with these pages in order: the first fetch
        // succeeds, the second gets the 503, and the third gets the colder reading.
        PageServer site(PageServer::Behaviour::Answer, QByteArrayList{warm, broken, cold});
        TemperatureService service(clock);
        service.setSite("14588", site.address());
        waitForFetch(service);
        QCOMPARE(service.current(), QString("72"));
        // After a success, the next refresh is more than half the normal interval away.
        QVERIFY(service.schedule().remainingTime() > TemperatureService::refreshIntervalMs / 2);

        // The refresh fails: the temperature fetched before stands, and the next try is sooner.
        later(600);
        // A zero interval makes the timer fire on the next pass of the event loop, so the refresh
        // comes due at once.
        service.schedule().start(0);
        waitForFetch(service);
        QCOMPARE(service.current(), QString("72"));
        QVERIFY(service.schedule().remainingTime() < TemperatureService::refreshIntervalMs / 2);

        later(60);
        service.schedule().start(0);
        waitForFetch(service);
        QCOMPARE(service.current(), QString("41"));
        QCOMPARE(site.requestLines().size(), 3);
        QCOMPARE(log.linesOf("brevix.weather").size(), 2); // failed, then works again
    }

    void anotherZipCodeFetchesAtOnceAndForgetsTheOldTemperature()
    {
        PageServer site(PageServer::Behaviour::Answer, QByteArrayList{warm, cold});
        TemperatureService service(clock);
        service.setSite("14588", site.address());
        waitForFetch(service);
        service.setSite("90210", site.address());
        QCOMPARE(service.current(), QString());
        waitForFetch(service);
        QCOMPARE(service.current(), QString("41"));
        QVERIFY(site.requestLines().last().contains("query=90210"));
    }

    void anotherSiteWhileAFetchHangsDropsThatFetchAndAsksTheNewSite()
    {
        LogCapture log;
        PageServer hanging(PageServer::Behaviour::Silent);
        PageServer site(PageServer::Behaviour::Answer, warm);
        TemperatureService service(clock);
        // The silent server accepts the request but never replies.
        service.setSite("14588", hanging.address());
        // The request is out: dropping it now ends a reply that is under way.
        QTRY_COMPARE(hanging.requestLines().size(), 1);
        service.setSite("14588", site.address());
        waitForFetch(service);
        QCOMPARE(service.current(), QString("72"));
        // A fetch given up by the board is no failure of either site.
        QVERIFY(log.linesOf("brevix.weather").isEmpty());
    }

    // setSite must return at once even when the site never answers, and isFetching shows that the
    // fetch is still going on.
    void aHangingSiteNeverHoldsTheCaller()
    {
        PageServer site(PageServer::Behaviour::Silent);
        TemperatureService service(clock);
        QElapsedTimer timer;
        timer.start();
        service.setSite("14588", site.address());
        QCOMPARE(service.current(), QString());
        QVERIFY(service.isFetching());
        QVERIFY(timer.elapsed() < 1000);
    }
};

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, which is enough for the timers and
// signals used here.
QTEST_GUILESS_MAIN(TestTemperatureService)
#include "tst_temperatureservice.moc"
