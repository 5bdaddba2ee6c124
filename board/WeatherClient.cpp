/*
 * Fetches a forecast page over plain HTTP with limits on time and size, then cuts the temperature
 * out of it at fixed character offsets around the first degree entity. Any failure gives the empty
 * text.
 */
#include "WeatherClient.h"

#include "Blanks.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>
#include <QUrl>

namespace
{
const QString degreeEntity = QStringLiteral("&deg;");

// 1-based position of the first occurrence, ignoring letter case; 0 when there is none.
qsizetype find(const QString& text, const QString& what)
{
    // indexOf gives -1 when the text is absent, so absence becomes 0.
    return text.indexOf(what, 0, Qt::CaseInsensitive) + 1;
}
} // namespace

WeatherClient::WeatherClient(const QString& baseAddress, int timeoutMs, qint64 maxPageBytes)
    : m_base(baseAddress.trimmed().isEmpty() ? defaultSiteAddress() : baseAddress.trimmed()),
      m_timeoutMs(timeoutMs), m_maxPageBytes(maxPageBytes)
{
    // Trailing slashes are removed so the appended path starts with exactly one.
    while (m_base.endsWith(QLatin1Char('/')))
        m_base.chop(1);
}

QString WeatherClient::defaultSiteAddress()
{
    return QStringLiteral("http://weather.brevix.example.com");
}

QString WeatherClient::cutTemperature(const QString& page)
{
    const qsizetype p = find(page, degreeEntity);
    if (p - 7 < 1)
        return QString(); // no entity, or fewer than seven characters before it
    // For "xx 72.5&deg;", p is 8, t becomes " 72.5&d", the dot is found at 4 and the result is
    // "72".
    QString t = page.mid(p - 7 - 1);
    const qsizetype q = find(t, degreeEntity);
    t = t.mid(2, q - 1); // the five characters before the entity, then "&d"
    const qsizetype r = find(t, QStringLiteral("."));
    if (r - 2 < 0)
        return QString(); // no dot among the five, or the dot comes first
    return Blanks::trimmed(t.mid(1, r - 2));
}

QString WeatherClient::fncGetWeather(const QString& zipCode) const
{
    const std::optional<QString> page = fetch(zipCode);
    return page ? cutTemperature(*page) : QString();
}

std::optional<QString> WeatherClient::fetch(const QString& zipCode) const
{
    const QUrl url(m_base + QStringLiteral("/cgi-bin/findweather/getForecast?query=") + zipCode);
    // Any other scheme, or a zip code that makes the address invalid, fails before any request is
    // sent.
    if (!url.isValid() || url.scheme() != QLatin1String("http"))
        return std::nullopt;

    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    request.setTransferTimeout(m_timeoutMs);
    QNetworkReply* reply = manager.get(request);

    QEventLoop loop;
    // The transfer timeout restarts with each piece of data, but this deadline bounds the whole
    // wait, so a trickling server is cut off too.
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, reply, &QNetworkReply::abort);
    // Aborts as soon as the declared size or the size received so far passes the limit.
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                     [this, reply](qint64 received, qint64 total) {
                         if (received > m_maxPageBytes || total > m_maxPageBytes)
                             reply->abort();
                     });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    deadline.start(m_timeoutMs);
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);

    std::optional<QString> page;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // An aborted reply carries an error, so it gives nothing here.
    if (reply->error() == QNetworkReply::NoError && status >= 200 && status < 300) {
        const QByteArray body = reply->readAll();
        // Checked again on the body actually read.
        if (body.size() <= m_maxPageBytes)
            page = QString::fromUtf8(body);
    }
    delete reply;
    return page;
}
