#pragma once

#include <QList>
#include <QSslCertificate>
#include <QString>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;
class QUrl;
class RepeatingFailureLog;

// The outdoor temperature, cut out of a weather site's forecast page for a zip code. Every fetch
// is bounded: a server that hangs, trickles or sends too much gives the empty text, as does
// every other failure, and the failure is logged (once when it starts, at most once a minute
// while it lasts, once when it clears). The board fetches in the background (startFetch and
// finishFetch); the render tool waits for its answer (fncGetWeather).
class WeatherClient
{
public:
    static constexpr int defaultTimeoutMs = 5000;
    static constexpr qint64 defaultMaxPageBytes = 2 * 1024 * 1024;

    // baseAddress: scheme (http or https), host and port, such as "http://127.0.0.1:8080";
    // empty for the built-in site.
    explicit WeatherClient(const QString& baseAddress, int timeoutMs = defaultTimeoutMs,
                           qint64 maxPageBytes = defaultMaxPageBytes);
    WeatherClient(WeatherClient&&) noexcept;
    WeatherClient& operator=(WeatherClient&&) noexcept;
    ~WeatherClient();

    static QString defaultSiteAddress();

    // Certificates trusted besides the system's, for a server with its own certificate.
    void trustCertificates(const QList<QSslCertificate>& certificates);

    // Fetches the page for the zip code and returns the cut temperature, or the empty text.
    // Const for its callers: only the failure log's memory of what it said changes.
    QString fncGetWeather(const QString& zipCode) const;

    // Starts the fetch on manager; the reply finishes within the time-out and size limit
    // whatever the site does. Null, with the cause logged, when the address is unusable.
    QNetworkReply* startFetch(QNetworkAccessManager& manager, const QString& zipCode) const;
    // The cut temperature of a finished reply, or the empty text with the cause logged.
    QString finishFetch(QNetworkReply& reply) const;

    // The characters from the fourth before the first "&deg;" (any letter case) up to the first
    // "." among the five before it, blanks trimmed; empty when the page does not allow it.
    // Blanks between the number and the entity are passed over, and "-0" reads as "0".
    static QString cutTemperature(const QString& page);

private:
    // The page's text, or why there is none.
    struct Page {
        QString text;
        QString failure;
    };

    QUrl pageUrl(const QString& zipCode) const;
    QNetworkRequest pageRequest(const QUrl& url) const;
    // Aborts the reply, remembering why, when it runs over its time or size.
    void guard(QNetworkReply& reply) const;
    Page pageOf(QNetworkReply& reply) const;
    QString tooLarge() const;
    // What went wrong with a finished reply; empty when nothing did.
    static QString failureOf(const QNetworkReply& reply);
    static QString partCut(const QString& page);

    QString m_base;
    int m_timeoutMs;
    qint64 m_maxPageBytes;
    QList<QSslCertificate> m_trusted;
    std::unique_ptr<RepeatingFailureLog> m_failures;
};
