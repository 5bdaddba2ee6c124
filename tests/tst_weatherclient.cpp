/*
 * Exercises WeatherClient against local PageServer instances that play scripted HTTP or HTTPS
 * answers. Each test checks three things: the temperature text returned, the request lines the
 * server saw, and what LogCapture collected under the brevix.weather category. cutTemperature is
 * tested on its own as a static function of the page text. Every other test starts a server,
 * points a client at server.address() and calls fncGetWeather one or more times. initTestCase runs
 * before all of them and builds the certificate and TLS configuration the HTTPS test needs, which
 * requires an openssl program on the path.
 */
#include "LogCapture.h"
#include "PageServer.h"
#include "WeatherClient.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QSslKey>
#include <QSslServer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace
{
// Canned page whose cut temperature is "72"; tests reuse it so that a success is easy to recognise
// and a failure points at status, size, redirect or TLS handling rather than at the page.
const QByteArray temperaturePage = "<html>Temp: >72.5&deg;F</html>";

// Builds a complete HTTP/1.1 answer whose Content-Length is taken from the body, so an empty body
// gives "Content-Length: 0"; Connection: close tells the client the connection ends after this
// answer.
QByteArray response(const QByteArray& status, const QByteArray& body)
{
    return "HTTP/1.1 " + status +
           "\r\nContent-Type: text/html\r\nContent-Length: " + QByteArray::number(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

// True only when exactly one line landed in the weather category and that line contains cause; no
// line at all, or a second line for the same failure, fails the check.
bool loggedOnce(const LogCapture& log, const QString& cause)
{
    const QStringList lines = log.linesOf("brevix.weather");
    return lines.size() == 1 && lines.first().contains(cause);
}
} // namespace

class TestWeatherClient : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // A throwaway certificate for 127.0.0.1, made fresh for each run.
        QVERIFY(m_dir.isValid());
        QProcess openssl;
        openssl.setWorkingDirectory(m_dir.path());
        openssl.start("openssl",
                      {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                       "-nodes", "-days", "1", "-subj", "/CN=127.0.0.1", "-addext",
                       "subjectAltName=IP:127.0.0.1", "-keyout", "key.pem", "-out", "cert.pem"});
        // If openssl cannot run or exits non-zero, its error output becomes the failure message.
        QVERIFY2(openssl.waitForFinished() && openssl.exitCode() == 0,
                 openssl.readAllStandardError().constData());
        QFile cert(m_dir.filePath("cert.pem"));
        QFile key(m_dir.filePath("key.pem"));
        QVERIFY(cert.open(QIODevice::ReadOnly) && key.open(QIODevice::ReadOnly));
        // Starting from the default configuration keeps Qt's protocol and cipher defaults; only
        // the server's identity is added.
        m_tls = QSslConfiguration::defaultConfiguration();
        m_tls.setLocalCertificate(QSslCertificate(&cert));
        m_tls.setPrivateKey(QSslKey(&key, QSsl::Ec));
        // This is the server side: VerifyNone means it never asks the client for a certificate, so
        // only the client's check of the server is under test.
        m_tls.setPeerVerifyMode(QSslSocket::VerifyNone);
    }

    // The rows expect this rule: pass over spaces just before the first &deg; (any case), take the
    // five characters before it, drop the first of them, keep what precedes the next dot, and trim
    // spaces but not tabs. Worked example: ">72.5" loses ">" and becomes "72.5", which stops at
    // the dot as "72"; "100.4" gives "00". Fewer than seven characters before the entity, no
    // entity, or no dot among the last four of the five gives the empty text, and "-0" comes back
    // as "0".
    void cutTemperatureTakesTheDegreesBeforeTheEntity_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("temperature");
        // Each page has at least seven characters before its first entity unless said otherwise.
        QTest::newRow("a plain temperature") << "Temp: >72.5&deg;F"
                                             << "72";
        QTest::newRow("below zero") << "Temp: >-5.0&deg;F"
                                    << "-5";
        QTest::newRow("three digits lose their first") << "Temp: 100.4&deg;F"
                                                       << "00";
        QTest::newRow("whatever stands fourth before the entity is taken") << "Temp: b>5.0&deg;F"
                                                                           << ">5";
        QTest::newRow("a dot last among the five") << "Temp: x>72.&deg;F"
                                                   << ">72";
        QTest::newRow("the first dot ends the cut") << "Temp: >7.25&deg;F"
                                                    << "7";
        QTest::newRow("the entity in capital letters") << "Temp: >72.5&DEG;F"
                                                       << "72";
        QTest::newRow("only the first entity counts") << "Temp: >72.5&deg;F, low >41.0&deg;F"
                                                      << "72";
        QTest::newRow("exactly seven characters before the entity") << "ab>72.5&deg;"
                                                                    << "72";
        QTest::newRow("six characters before the entity are too few") << "b>72.5&deg;"
                                                                      << "";
        QTest::newRow("the entity first") << "&deg; and >72.5&deg;"
                                          << "";
        QTest::newRow("no entity") << "Temp: >72.5 F"
                                   << "";
        QTest::newRow("an empty page") << ""
                                       << "";
        QTest::newRow("no dot among the five") << "Temp: >72 5&deg;F"
                                               << "";
        QTest::newRow("a dot before the five does not count") << "Temp.  >725&deg;F"
                                                              << "";
        QTest::newRow("the dot first of the five") << "Temp: .7255&deg;F"
                                                   << "";
        QTest::newRow("the dot second of the five gives nothing") << "Temp: >.725&deg;F"
                                                                  << "";
        QTest::newRow("blanks around the degrees are trimmed") << "Temp: x 7 .&deg;F"
                                                               << "7";
        QTest::newRow("a tab is kept") << "Temp: x\t7..&deg;F"
                                       << "\t7";
        QTest::newRow("a blank before the entity is passed over") << "Temp: 68.4 &deg;F"
                                                                  << "68";
        QTest::newRow("several blanks too") << "Temp: >72.5   &deg;F"
                                            << "72";
        QTest::newRow("minus zero reads as zero") << "Temp: >-0.4&deg;F"
                                                  << "0";
    }

    // Runs once per row above; no server or client is involved because cutTemperature is static.
    void cutTemperatureTakesTheDegreesBeforeTheEntity()
    {
        QFETCH(QString, page);
        QFETCH(QString, temperature);
        QCOMPARE(WeatherClient::cutTemperature(page), temperature);
    }

    // Each row fixes the exact percent-encoding. "&", "=", "#", "/", blank, "+" and "%" are all
    // escaped, so none can end the value or change the path. Dots stay as they are, and non-ASCII
    // text goes out as UTF-8 bytes, so "ü" becomes %C3%BC.
    void theZipCodeIsSentAsOneQueryValue_data()
    {
        QTest::addColumn<QString>("zipCode");
        QTest::addColumn<QByteArray>("query");
        QTest::newRow("a plain zip code") << "14588" << QByteArray("query=14588");
        QTest::newRow("delimiters and a way up the path")
            << "&x=1#/../" << QByteArray("query=%26x%3D1%23%2F..%2F");
        QTest::newRow("a blank and a plus") << "14 588+1" << QByteArray("query=14%20588%2B1");
        QTest::newRow("a percent sign stays itself") << "%41" << QByteArray("query=%2541");
        QTest::newRow("letters beyond ASCII") << "Zürich" << QByteArray("query=Z%C3%BCrich");
    }

    void theZipCodeIsSentAsOneQueryValue()
    {
        QFETCH(QString, zipCode);
        QFETCH(QByteArray, query);
        // The server answers with the temperature page, so the call also succeeds; requestLines
        // then shows the single request line exactly as the client sent it.
        PageServer server(PageServer::Behaviour::Answer, response("200 OK", temperaturePage));
        const WeatherClient client(server.address());
        QCOMPARE(client.fncGetWeather(zipCode), QString("72"));
        QCOMPARE(server.requestLines(),
                 QByteArrayList{"GET /cgi-bin/findweather/getForecast?" + query + " HTTP/1.1"});
    }

    void aFailedFetchGivesTheEmptyTextAndSaysWhy_data()
    {
        QTest::addColumn<QByteArray>("status");
        QTest::addColumn<QByteArray>("page");
        QTest::addColumn<QString>("cause");
        // The error pages carry a temperature, so only the status keeps it out.
        QTest::newRow("not found")
            << QByteArray("404 Not Found") << temperaturePage << "HTTP status 404 Not Found";
        QTest::newRow("server error")
            << QByteArray("500 Trouble") << temperaturePage << "HTTP status 500 Trouble";
        // Here the status is fine; the failure lies only in cutTemperature finding nothing, which
        // the client reports with its own cause text.
        QTest::newRow("a page without a temperature")
            << QByteArray("200 OK") << QByteArray("<html>Closed for works</html>")
            << "the page holds no temperature";
    }

    void aFailedFetchGivesTheEmptyTextAndSaysWhy()
    {
        QFETCH(QByteArray, status);
        QFETCH(QByteArray, page);
        QFETCH(QString, cause);
        LogCapture log;
        PageServer server(PageServer::Behaviour::Answer, response(status, page));
        QCOMPARE(WeatherClient(server.address()).fncGetWeather("14588"), QString());
        // Exactly one request: a failed status is not retried within the same call.
        QCOMPARE(server.requestLines().size(), 1);
        QVERIFY2(loggedOnce(log, cause), qPrintable(log.lines().join('\n')));
    }

    // Silent holds the connection open without sending a byte; Trickle keeps bytes arriving, so
    // this row checks that the limit still ends the fetch while data flows.
    void aServerThatNeverFinishesIsGivenUpOnTime_data()
    {
        QTest::addColumn<PageServer::Behaviour>("behaviour");
        QTest::newRow("accepts but never answers") << PageServer::Behaviour::Silent;
        QTest::newRow("sends a byte now and then, forever") << PageServer::Behaviour::Trickle;
    }

    void aServerThatNeverFinishesIsGivenUpOnTime()
    {
        QFETCH(PageServer::Behaviour, behaviour);
        LogCapture log;
        PageServer server(behaviour);
        // The second argument is the time limit in milliseconds, as the expected "timed out after
        // 300 ms" message shows.
        const WeatherClient client(server.address(), 300);
        QElapsedTimer elapsed;
        elapsed.start();
        QCOMPARE(client.fncGetWeather("14588"), QString());
        // 3000 ms is ten times the limit: a loose ceiling that tolerates a slow machine but still
        // fails a client that waits forever.
        QVERIFY2(elapsed.elapsed() < 3000, qPrintable(QString::number(elapsed.elapsed())));
        // The server must have seen a request, which shows the time ran out after connecting
        // rather than before.
        QVERIFY(!server.requestLines().isEmpty());
        QVERIFY2(loggedOnce(log, "timed out after 300 ms"), qPrintable(log.lines().join('\n')));
    }

    void aPageOverTheCapIsRefused_data()
    {
        QTest::addColumn<int>("padding");
        QTest::addColumn<bool>("announced");
        QTest::addColumn<QString>("temperature");
        // The client's cap is 64 KiB; 60 KiB of padding plus the short page stays below 65536
        // bytes, while 1 MiB is far over it.
        QTest::newRow("a page well under the cap is read") << 60 * 1024 << true << "72";
        // With a Content-Length the size is known before the body is read; the last row omits it,
        // so the client can only notice the excess while bytes arrive, and both paths are covered.
        QTest::newRow("a page whose announced length is over the cap") << 1024 * 1024 << true << "";
        QTest::newRow("a page over the cap without a length") << 1024 * 1024 << false << "";
    }

    void aPageOverTheCapIsRefused()
    {
        QFETCH(int, padding);
        QFETCH(bool, announced);
        QFETCH(QString, temperature);
        LogCapture log;
        // The temperature comes first, so a client that ignored the cap would find it.
        const QByteArray body = temperaturePage + QByteArray(padding, 'x');
        const QByteArray answer =
            announced
                ? response("200 OK", body)
                : "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\n\r\n" + body;
        PageServer server(PageServer::Behaviour::Answer, answer);
        // 5000 is the time limit in milliseconds and 64 * 1024 = 65536 is the largest page the
        // client accepts, matching the logged message.
        const WeatherClient client(server.address(), 5000, 64 * 1024);
        QCOMPARE(client.fncGetWeather("14588"), temperature);
        if (temperature.isEmpty())
            QVERIFY2(loggedOnce(log, "page larger than 65536 bytes"),
                     qPrintable(log.lines().join('\n')));
        else
            QCOMPARE(log.linesOf("brevix.weather"), QStringList());
    }

    void noServerListeningGivesTheEmptyText()
    {
        // Listening on port 0 lets the system choose a free port. The server is destroyed at the
        // end of the block, so the port number is known but nothing listens on it, and the
        // connection is refused.
        quint16 port = 0;
        {
            QTcpServer closed;
            QVERIFY(closed.listen(QHostAddress::LocalHost));
            port = closed.serverPort();
        }
        LogCapture log;
        const WeatherClient client(QStringLiteral("http://127.0.0.1:%1").arg(port), 2000);
        QElapsedTimer elapsed;
        elapsed.start();
        QCOMPARE(client.fncGetWeather("14588"), QString());
        // A refusal should arrive well inside the 2000 ms limit; the 3000 ms bound only rules out
        // hanging.
        QVERIFY(elapsed.elapsed() < 3000);
        QVERIFY2(loggedOnce(log, "Connection refused"), qPrintable(log.lines().join('\n')));
    }

    void aSiteThatKeepsFailingIsLoggedOnceAndOnceWhenItRecovers()
    {
        LogCapture log;
        const QByteArray failure = response("503 Service Unavailable", QByteArray());
        // The answers are served in turn, one per request: three 503s, then the page.
        PageServer server(PageServer::Behaviour::Answer,
                          {failure, failure, failure, response("200 OK", temperaturePage)});
        const WeatherClient client(server.address());
        // Three calls in a row fail against the same status.
        for (int slide = 0; slide < 3; ++slide)
            QCOMPARE(client.fncGetWeather("14588"), QString());
        QCOMPARE(client.fncGetWeather("14588"), QString("72"));
        QCOMPARE(server.requestLines().size(), 4);
        // Two lines in all, one for the first 503 and one for the recovery on the fourth call; the
        // second and third failures must stay silent.
        const QStringList lines = log.linesOf("brevix.weather");
        QCOMPARE(lines.size(), 2);
        QVERIFY2(lines.at(0).contains("HTTP status 503"), qPrintable(lines.at(0)));
        QVERIFY2(lines.at(1).contains("works again"), qPrintable(lines.at(1)));
    }

    void aRedirectIsFollowedOnlyWithinTheSite_data()
    {
        QTest::addColumn<QString>("location"); // SITE: its port, OTHER: the other server's
        QTest::addColumn<QString>("temperature");
        QTest::addColumn<int>("requestsToTheSite");
        QTest::newRow("another page of the site") << "/moved"
                                                  << "72" << 2;
        // Same host on another port still counts as another site, so the other server is never
        // asked.
        QTest::newRow("another port") << "http://127.0.0.1:OTHER/moved"
                                      << "" << 1;
        // localhost reaches the same machine and port, yet a different host name alone is enough
        // for the redirect to be refused.
        QTest::newRow("another name") << "http://localhost:SITE/moved"
                                      << "" << 1;
    }

    void aRedirectIsFollowedOnlyWithinTheSite()
    {
        QFETCH(QString, location);
        QFETCH(QString, temperature);
        QFETCH(int, requestsToTheSite);
        LogCapture log;
        // Both servers serve the temperature once asked, so a redirect followed shows.
        PageServer other(PageServer::Behaviour::Answer, response("200 OK", temperaturePage));
        const quint16 otherPort = QUrl(other.address()).port();
        // Created without answers so that its port is known before the redirect that must carry
        // that port is written; setAnswers fills them in below.
        PageServer site(PageServer::Behaviour::Answer);
        const quint16 sitePort = QUrl(site.address()).port();
        // QString::replace works in place, so location changes too; target keeps the resolved URL
        // for the log check.
        const QString target = location.replace("SITE", QString::number(sitePort))
                                   .replace("OTHER", QString::number(otherPort));
        site.setAnswers({"HTTP/1.1 302 Found\r\nLocation: " + target.toLatin1() +
                             "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n",
                         response("200 OK", temperaturePage)});
        QCOMPARE(WeatherClient(site.address()).fncGetWeather("14588"), temperature);
        // A followed relative redirect costs the site two requests (the 302, then the page); a
        // refused one costs one.
        QCOMPARE(site.requestLines().size(), requestsToTheSite);
        QCOMPARE(other.requestLines(), QByteArrayList());
        if (temperature.isEmpty())
            QVERIFY2(loggedOnce(log, "redirect to another site not followed: " + target),
                     qPrintable(log.lines().join('\n')));
        else
            QCOMPARE(log.linesOf("brevix.weather"), QStringList());
    }

    void anHttpsSiteIsReadWithItsCertificateChecked_data()
    {
        QTest::addColumn<bool>("trusted");
        QTest::addColumn<QString>("temperature");
        QTest::newRow("a certificate the client trusts") << true << "72";
        QTest::newRow("a certificate nobody vouches for") << false << "";
    }

    void anHttpsSiteIsReadWithItsCertificateChecked()
    {
        QFETCH(bool, trusted);
        QFETCH(QString, temperature);
        // Without a TLS backend the test fails with a message rather than being skipped.
        QVERIFY2(QSslSocket::supportsSsl(), "no TLS backend");
        LogCapture log;
        // PageServer::secure builds a TLS server from m_tls; the unique_ptr frees it when the test
        // ends.
        const std::unique_ptr<PageServer> server =
            PageServer::secure(m_tls, response("200 OK", temperaturePage));
        WeatherClient client(server->address());
        // Only the trusted row adds the self-signed certificate to what the client accepts;
        // otherwise nothing vouches for it and the handshake must fail.
        if (trusted)
            client.trustCertificates({m_tls.localCertificate()});
        QCOMPARE(client.fncGetWeather("14588"), temperature);
        if (trusted)
            QCOMPARE(log.linesOf("brevix.weather"), QStringList());
        else
            QVERIFY2(loggedOnce(log, "SSL handshake failed"), qPrintable(log.lines().join('\n')));
    }

private:
    // Holds key.pem and cert.pem for the whole run; the directory goes away when the test object
    // is destroyed.
    QTemporaryDir m_dir;
    // Server-side TLS setup, filled once by initTestCase and shared by every HTTPS row.
    QSslConfiguration m_tls;
};

// QTEST_MAIN supplies main, creates the application object and runs the private slots with
// initTestCase first; the moc include is needed because the Q_OBJECT class is declared in this
// .cpp file.
QTEST_MAIN(TestWeatherClient)
#include "tst_weatherclient.moc"
