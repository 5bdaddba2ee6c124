#include "WeatherClient.h"

#include "Blanks.h"
#include "BuiltInWeatherSite.h"
#include "Clock.h"
#include "Logging.h"
#include "RepeatingFailureLog.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSslConfiguration>
#include <QTimer>
#include <QUrl>

namespace
{
const QString degreeEntity = QStringLiteral("&deg;");

// 1-based position of the first occurrence, ignoring letter case; 0 when there is none.
qsizetype find(const QString& text, const QString& what)
{
    return text.indexOf(what, 0, Qt::CaseInsensitive) + 1;
}

// Why the client gave up on a reply, kept on the reply itself.
const char* const abandonedProperty = "brevixAbandoned";

} // namespace

WeatherClient::WeatherClient(const QString& baseAddress, int timeoutMs, qint64 maxPageBytes)
    : m_base(baseAddress.trimmed().isEmpty() ? defaultSiteAddress() : baseAddress.trimmed()),
      m_timeoutMs(timeoutMs), m_maxPageBytes(maxPageBytes)
{
    while (m_base.endsWith(QLatin1Char('/')))
        m_base.chop(1);
    // The address without any user name or password in it: it goes into the log.
    const QString site = QUrl(m_base).toDisplayString(QUrl::RemoveUserInfo);
    m_failures = std::make_unique<RepeatingFailureLog>(
        lcWeather(), QStringLiteral("fncGetWeather from %1").arg(site), Clock::wall());
}

WeatherClient::WeatherClient(WeatherClient&&) noexcept = default;
WeatherClient& WeatherClient::operator=(WeatherClient&&) noexcept = default;
WeatherClient::~WeatherClient() = default;

QString WeatherClient::defaultSiteAddress()
{
    return BuiltInWeatherSite::address();
}

QString WeatherClient::cutTemperature(const QString& page)
{
    // A site that writes "68.4 &deg;F" means 68: the blanks are passed over before the cut.
    QString joined = page;
    const qsizetype entity = page.indexOf(degreeEntity, 0, Qt::CaseInsensitive);
    qsizetype number = entity;
    while (number > 0 && joined.at(number - 1) == QLatin1Char(' '))
        --number;
    if (entity >= 0)
        joined.remove(number, entity - number);
    const QString cut = partCut(joined);
    static const QRegularExpression minusZero(QStringLiteral("^-0+$"));
    return minusZero.match(cut).hasMatch() ? QStringLiteral("0") : cut;
}

QString WeatherClient::partCut(const QString& page)
{
    const qsizetype p = find(page, degreeEntity);
    if (p - 7 < 1)
        return QString(); // no entity, or fewer than seven characters before it
    QString t = page.mid(p - 7 - 1);
    const qsizetype q = find(t, degreeEntity);
    t = t.mid(2, q - 1); // the five characters before the entity, then "&d"
    const qsizetype r = find(t, QStringLiteral("."));
    if (r - 2 < 0)
        return QString(); // no dot among the five, or the dot comes first
    return Blanks::trimmed(t.mid(1, r - 2));
}

void WeatherClient::trustCertificates(const QList<QSslCertificate>& certificates)
{
    m_trusted = certificates;
}

QString WeatherClient::fncGetWeather(const QString& zipCode) const
{
    QNetworkAccessManager manager;
    const std::unique_ptr<QNetworkReply> reply(startFetch(manager, zipCode));
    if (!reply)
        return QString();
    if (!reply->isFinished()) {
        QEventLoop loop;
        QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    // The program quitting ends every event loop, this one too.
    if (!reply->isFinished()) {
        reply->setProperty(abandonedProperty, QStringLiteral("cut short: the program is ending"));
        reply->abort();
    }
    return finishFetch(*reply);
}

QNetworkReply* WeatherClient::startFetch(QNetworkAccessManager& manager,
                                         const QString& zipCode) const
{
    const QUrl url = pageUrl(zipCode);
    if (!url.isValid() ||
        (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))) {
        m_failures->failed(QStringLiteral("not an http or https address"));
        return nullptr;
    }
    QNetworkReply* reply = manager.get(pageRequest(url));
    guard(*reply);
    return reply;
}

QString WeatherClient::finishFetch(QNetworkReply& reply) const
{
    const Page page = pageOf(reply);
    const QString temperature = cutTemperature(page.text);
    if (!page.failure.isEmpty())
        m_failures->failed(page.failure);
    else if (temperature.isEmpty())
        m_failures->failed(QStringLiteral("the page holds no temperature"));
    else
        m_failures->cleared();
    return temperature;
}

QUrl WeatherClient::pageUrl(const QString& zipCode) const
{
    QUrl url(m_base + QStringLiteral("/cgi-bin/findweather/getForecast"));
    // Every byte of the zip code outside the unreserved set is escaped, so whatever it holds
    // stays one query value: it cannot end the query, add a parameter or reach the path.
    url.setQuery(QStringLiteral("query=") + QString::fromLatin1(QUrl::toPercentEncoding(zipCode)),
                 QUrl::StrictMode);
    return url;
}

WeatherClient::Page WeatherClient::pageOf(QNetworkReply& reply) const
{
    QString failure = reply.property(abandonedProperty).toString();
    if (failure.isEmpty())
        failure = failureOf(reply);
    if (!failure.isEmpty())
        return {QString(), failure};
    const QByteArray body = reply.readAll();
    if (body.size() > m_maxPageBytes)
        return {QString(), tooLarge()};
    return {QString::fromUtf8(body), QString()};
}

QNetworkRequest WeatherClient::pageRequest(const QUrl& url) const
{
    QNetworkRequest request(url);
    // A site may move its page within itself; one that sends the board to another host, port
    // or scheme is not followed, so a taken-over or misconfigured site cannot point the board
    // anywhere it likes. A site moved to https is a new address to set, not a hop to take.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::SameOriginRedirectPolicy);
    if (!m_trusted.isEmpty()) {
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.addCaCertificates(m_trusted);
        request.setSslConfiguration(tls);
    }
    return request;
}

void WeatherClient::guard(QNetworkReply& reply) const
{
    auto* deadline = new QTimer(&reply);
    deadline->setSingleShot(true);
    QObject::connect(deadline, &QTimer::timeout, &reply, [this, &reply] {
        reply.setProperty(abandonedProperty,
                          QStringLiteral("timed out after %1 ms").arg(m_timeoutMs));
        reply.abort();
    });
    QObject::connect(&reply, &QNetworkReply::downloadProgress, &reply,
                     [this, &reply](qint64 received, qint64 total) {
                         if (received > m_maxPageBytes || total > m_maxPageBytes) {
                             reply.setProperty(abandonedProperty, tooLarge());
                             reply.abort();
                         }
                     });
    QObject::connect(&reply, &QNetworkReply::finished, deadline, &QTimer::stop);
    deadline->start(m_timeoutMs);
}

QString WeatherClient::tooLarge() const
{
    return QStringLiteral("page larger than %1 bytes").arg(m_maxPageBytes);
}

QString WeatherClient::failureOf(const QNetworkReply& reply)
{
    if (reply.error() == QNetworkReply::InsecureRedirectError)
        return QStringLiteral("redirect to another site not followed: %1")
            .arg(reply.header(QNetworkRequest::LocationHeader)
                     .toUrl()
                     .toDisplayString(QUrl::RemoveUserInfo));
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid() && (status.toInt() < 200 || status.toInt() >= 300))
        return QStringLiteral("HTTP status %1 %2")
            .arg(status.toInt())
            .arg(reply.attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString());
    if (reply.error() != QNetworkReply::NoError)
        return reply.errorString();
    return QString();
}
