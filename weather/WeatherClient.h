#pragma once

#include <QList>
#include <QSslCertificate>
#include <QString>
#include <memory>

class QNetworkReply;
class QNetworkRequest;
class QUrl;
class RepeatingFailureLog;

// The outdoor temperature, cut out of a weather site's forecast page for a zip code. The fetch
// is synchronous for its caller but bounded: a server that hangs, trickles or sends too much
// gives the empty text, as does every other failure, and the failure is logged (once when it
// starts, at most once a minute while it lasts, once when it clears).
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

    // The characters from the fourth before the first "&deg;" (any letter case) up to the first
    // "." among the five before it, blanks trimmed; empty when the page does not allow it.
    static QString cutTemperature(const QString& page);

private:
    // The page's text, or why there is none.
    struct Page {
        QString text;
        QString failure;
    };

    Page fetch(const QString& zipCode) const;
    QUrl pageUrl(const QString& zipCode) const;
    QNetworkRequest pageRequest(const QUrl& url) const;
    // Runs the event loop until the reply finishes; returns why it was cut short, if it was.
    QString waitFor(QNetworkReply& reply) const;
    QString tooLarge() const;
    // What went wrong with a finished reply; empty when nothing did.
    static QString failureOf(const QNetworkReply& reply);

    QString m_base;
    int m_timeoutMs;
    qint64 m_maxPageBytes;
    QList<QSslCertificate> m_trusted;
    std::unique_ptr<RepeatingFailureLog> m_failures;
};
