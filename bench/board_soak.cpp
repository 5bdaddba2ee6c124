// Runs the board's slide cycle for a while on a copy of the sample content, every slide standing
// 2 seconds and showing the temperature from a weather server on loopback, and prints resident
// memory at the start, after the first pass, every minute and at the end.
// Usage: brevix-bench-soak DURATION [INSTALL_FOLDER [WIDTHxHEIGHT]]
//   DURATION: "90s", "3m" or a plain number of minutes.
#include "BenchContent.h"
#include "BoardDatabase.h"
#include "BoardQueries.h"
#include "BoardStartup.h"
#include "Clock.h"
#include "DbError.h"
#include "InstallFolder.h"
#include "ReaderRecordset.h"
#include "Settings.h"
#include "SlideCycle.h"
#include "SlideSurface.h"
#include "TemperatureService.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

namespace
{
QByteArray weatherPage()
{
    const QByteArray body = "<html>Temp: >72.5&deg;F</html>";
    return "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: " +
           QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

// "90s", "3m" or a plain number of minutes; 0 when it is none of these.
int durationSeconds(QString text)
{
    int unit = 60;
    if (text.endsWith(QLatin1Char('s')))
        unit = 1;
    if (text.endsWith(QLatin1Char('s')) || text.endsWith(QLatin1Char('m')))
        text.chop(1);
    bool ok = false;
    const int amount = text.toInt(&ok);
    return ok && amount > 0 ? amount * unit : 0;
}

// Answers every request with a page holding 72.5 degrees, counting them.
void serveWeather(QTcpServer& server, int& served)
{
    QObject::connect(&server, &QTcpServer::newConnection, &server, [&server, &served] {
        while (QTcpSocket* socket = server.nextPendingConnection()) {
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, &served] {
                if (!socket->peek(socket->bytesAvailable()).contains("\r\n\r\n"))
                    return;
                socket->readAll();
                ++served;
                socket->write(weatherPage());
                socket->disconnectFromHost();
            });
        }
    });
}

// Copies the sample content into `to`, with every slide standing 2 seconds and showing the
// temperature, and the weather site at weatherAddress. Throws DbError.
qint64 countDaySlides(BoardDatabase& db, const Clock& clock)
{
    qint64 count = 0;
    for (auto slides = BoardQueries::openDaySlides(db, clock.now()); !slides->isEof();
         slides->moveNext())
        ++count;
    return count;
}
} // namespace

int main(int argc, char* argv[])
{
    BoardStartup::returnLargeBuffersToTheSystem();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int seconds = argc > 1 ? durationSeconds(QString::fromLocal8Bit(argv[1])) : 0;
    if (seconds == 0) {
        std::fprintf(stderr, "Usage: brevix-bench-soak DURATION [INSTALL_FOLDER "
                             "[WIDTHxHEIGHT]]\n  DURATION: 90s, 3m or a number of minutes\n");
        return 2;
    }
    const QString sample =
        argc > 2 ? QString::fromLocal8Bit(argv[2]) : QCoreApplication::applicationDirPath();
    const QStringList sizeParts =
        QString::fromLatin1(argc > 3 ? argv[3] : "1920x1080").split(QLatin1Char('x'));
    const QSize size(sizeParts.value(0).toInt(), sizeParts.value(1).toInt());

    QTcpServer weatherServer;
    int weatherPagesServed = 0;
    serveWeather(weatherServer, weatherPagesServed);
    weatherServer.listen(QHostAddress::LocalHost);
    const QTemporaryDir content;
    const Clock clock;
    SlideSurface surface;
    surface.resize(size);
    SlideCycle cycle(InstallFolder(content.path()), surface, clock);
    TemperatureService temperature(clock);
    const auto readWeatherSettings = [&] {
        temperature.setSite(Settings(cycle.database()).zipCode(),
                            Settings(cycle.database()).weatherSiteAddress());
    };
    qint64 slidesPerPass = 0;
    try {
        BenchContent::copy(sample, content.path(),
                           QStringLiteral("http://127.0.0.1:%1").arg(weatherServer.serverPort()));
        cycle.openConnection();
        cycle.openDaySlides();
        // As the board reads them at its start and at every list reload.
        readWeatherSettings();
        slidesPerPass = countDaySlides(*cycle.database(), clock);
    } catch (const DbError& error) {
        std::fprintf(stderr, "brevix-bench-soak: %s: %s\n", qPrintable(sample),
                     qPrintable(error.describe()));
        return 1;
    }
    if (slidesPerPass == 0) {
        std::fprintf(stderr, "brevix-bench-soak: no slide to show today in %s\n",
                     qPrintable(sample));
        return 1;
    }
    cycle.setTemperatureSource([&] { return temperature.current(); });
    cycle.setReloadListener(readWeatherSettings);

    std::printf("soak for %d s: %lld slides a pass, 2 s each, temperature on every slide, "
                "picture %dx%d\n",
                seconds, static_cast<long long>(slidesPerPass), size.width(), size.height());
    QElapsedTimer elapsed;
    elapsed.start();
    qint64 shown = 0;
    qint64 afterFirstPass = -1;
    auto report = [&](const char* when) {
        const qint64 kb = BenchContent::statusKb("VmRSS");
        std::printf("  %-22s %6.0f s  VmRSS %7lld kB  slides %5lld  passes %4lld\n", when,
                    elapsed.elapsed() / 1000.0, static_cast<long long>(kb),
                    static_cast<long long>(shown), static_cast<long long>(shown / slidesPerPass));
        std::fflush(stdout);
        return kb;
    };
    report("start");

    // What the board window does with each new picture: paint it onto the screen.
    QImage screen(size, QImage::Format_ARGB32_Premultiplied);
    QObject::connect(&cycle, &SlideCycle::surfaceChanged, &cycle, [&] {
        QPainter painter(&screen);
        surface.render(painter, QRectF(QPointF(0, 0), size));
        // The first slide of the second pass comes after the list was read again.
        if (++shown == slidesPerPass + 1)
            afterFirstPass = report("after the first pass");
    });
    QTimer minute;
    int minutes = 0;
    QObject::connect(&minute, &QTimer::timeout, &minute,
                     [&] { report(qPrintable(QStringLiteral("minute %1").arg(++minutes))); });
    minute.start(60 * 1000);
    QTimer::singleShot(seconds * 1000, &app, &QCoreApplication::quit);
    cycle.fncLoadBoard();
    QApplication::exec();

    const qint64 end = report("end");
    if (afterFirstPass >= 0)
        std::printf("  growth since the first pass: %+lld kB\n",
                    static_cast<long long>(end - afterFirstPass));
    std::printf("  weather pages served: %d for %lld slides\n", weatherPagesServed,
                static_cast<long long>(shown));
    return 0;
}
