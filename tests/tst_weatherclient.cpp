#include "WeatherClient.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QtTest>

namespace
{
const QByteArray temperaturePage = "<html>Temp: >72.5&deg;F</html>";

QByteArray response(const QByteArray& status, const QByteArray& body)
{
    return "HTTP/1.1 " + status +
           "\r\nContent-Type: text/html\r\nContent-Length: " + QByteArray::number(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}
} // namespace

// A web server on loopback, answering in the test's own thread: the client's wait for its
// page runs the event loop that serves it.
class PageServer : public QObject
{
    Q_OBJECT

public:
    enum class Behaviour { Answer, Silent, Trickle };
    Q_ENUM(Behaviour)

    explicit PageServer(Behaviour behaviour, QByteArray answer = {})
        : m_behaviour(behaviour), m_answer(std::move(answer))
    {
        connect(&m_server, &QTcpServer::newConnection, this, &PageServer::accept);
        m_server.listen(QHostAddress::LocalHost);
    }

    QString address() const
    {
        return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort());
    }
    QByteArray requestLine() const { return m_requestLine; }

private:
    void accept()
    {
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            socket->setParent(this);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
        }
    }

    void read(QTcpSocket* socket)
    {
        m_request += socket->readAll();
        if (!m_request.contains("\r\n\r\n") || !m_requestLine.isEmpty())
            return;
        m_requestLine = m_request.left(m_request.indexOf("\r\n"));
        switch (m_behaviour) {
        case Behaviour::Answer:
            socket->write(m_answer);
            socket->disconnectFromHost();
            break;
        case Behaviour::Silent:
            break;
        case Behaviour::Trickle: {
            // Headers, then one byte at a time, never the end of the page.
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\n\r\n");
            auto* drip = new QTimer(socket);
            connect(drip, &QTimer::timeout, socket, [socket] { socket->write("x"); });
            drip->start(20);
            break;
        }
        }
    }

    QTcpServer m_server;
    Behaviour m_behaviour;
    QByteArray m_answer;
    QByteArray m_request;
    QByteArray m_requestLine;
};

class TestWeatherClient : public QObject
{
    Q_OBJECT

private slots:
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
    }

    void cutTemperatureTakesTheDegreesBeforeTheEntity()
    {
        QFETCH(QString, page);
        QFETCH(QString, temperature);
        QCOMPARE(WeatherClient::cutTemperature(page), temperature);
    }

    void aPageIsFetchedForTheZipCode()
    {
        PageServer server(PageServer::Behaviour::Answer, response("200 OK", temperaturePage));
        const WeatherClient client(server.address());
        QCOMPARE(client.fncGetWeather("14588"), QString("72"));
        QCOMPARE(server.requestLine(),
                 QByteArray("GET /cgi-bin/findweather/getForecast?query=14588 HTTP/1.1"));
    }

    void aFailedFetchGivesTheEmptyText_data()
    {
        QTest::addColumn<int>("status");
        QTest::newRow("not found") << 404;
        QTest::newRow("server error") << 500;
    }

    void aFailedFetchGivesTheEmptyText()
    {
        QFETCH(int, status);
        // The error page carries a temperature, so only the status keeps it out.
        PageServer server(PageServer::Behaviour::Answer,
                          response(QByteArray::number(status) + " Trouble", temperaturePage));
        QCOMPARE(WeatherClient(server.address()).fncGetWeather("14588"), QString());
        QVERIFY(!server.requestLine().isEmpty());
    }

    void aServerThatNeverFinishesIsGivenUpOnTime_data()
    {
        QTest::addColumn<PageServer::Behaviour>("behaviour");
        QTest::newRow("accepts but never answers") << PageServer::Behaviour::Silent;
        QTest::newRow("sends a byte now and then, forever") << PageServer::Behaviour::Trickle;
    }

    void aServerThatNeverFinishesIsGivenUpOnTime()
    {
        QFETCH(PageServer::Behaviour, behaviour);
        PageServer server(behaviour);
        const WeatherClient client(server.address(), 300);
        QElapsedTimer elapsed;
        elapsed.start();
        QCOMPARE(client.fncGetWeather("14588"), QString());
        QVERIFY2(elapsed.elapsed() < 3000, qPrintable(QString::number(elapsed.elapsed())));
        QVERIFY(!server.requestLine().isEmpty());
    }

    void aPageOverTheCapIsRefused_data()
    {
        QTest::addColumn<int>("padding");
        QTest::addColumn<bool>("announced");
        QTest::addColumn<QString>("temperature");
        QTest::newRow("a page well under the cap is read") << 60 * 1024 << true << "72";
        QTest::newRow("a page whose announced length is over the cap") << 1024 * 1024 << true << "";
        QTest::newRow("a page over the cap without a length") << 1024 * 1024 << false << "";
    }

    void aPageOverTheCapIsRefused()
    {
        QFETCH(int, padding);
        QFETCH(bool, announced);
        QFETCH(QString, temperature);
        // The temperature comes first, so a client that ignored the cap would find it.
        const QByteArray body = temperaturePage + QByteArray(padding, 'x');
        const QByteArray answer =
            announced
                ? response("200 OK", body)
                : "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\n\r\n" + body;
        PageServer server(PageServer::Behaviour::Answer, answer);
        const WeatherClient client(server.address(), 5000, 64 * 1024);
        QCOMPARE(client.fncGetWeather("14588"), temperature);
    }

    void noServerListeningGivesTheEmptyText()
    {
        quint16 port = 0;
        {
            QTcpServer closed;
            QVERIFY(closed.listen(QHostAddress::LocalHost));
            port = closed.serverPort();
        }
        const WeatherClient client(QStringLiteral("http://127.0.0.1:%1").arg(port), 2000);
        QElapsedTimer elapsed;
        elapsed.start();
        QCOMPARE(client.fncGetWeather("14588"), QString());
        QVERIFY(elapsed.elapsed() < 3000);
    }
};

QTEST_MAIN(TestWeatherClient)
#include "tst_weatherclient.moc"
