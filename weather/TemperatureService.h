#pragma once

#include "WeatherClient.h"

#include <QDateTime>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <memory>

class Clock;
class QNetworkReply;

// The outdoor temperature, fetched in the background so that no slide change waits on the
// network: at start, when the zip code or site changes, every 10 minutes, and a minute after a
// failure. A temperature is shown for up to an hour after it was fetched, then none.
class TemperatureService : public QObject
{
    Q_OBJECT
public:
    static constexpr int refreshIntervalMs = 10 * 60 * 1000;
    static constexpr int retryIntervalMs = 60 * 1000;
    static constexpr qint64 freshForSeconds = 60 * 60;

    explicit TemperatureService(const Clock& clock, QObject* parent = nullptr);
    ~TemperatureService() override;

    // Fetches at once when either differs from what was fetched for before; otherwise the
    // schedule goes on.
    void setSite(const QString& zipCode, const QString& siteAddress);
    // The last temperature fetched within the hour, or the empty text.
    QString current() const;

    // Certificates trusted besides the system's, for a site with its own certificate.
    void trustCertificates(const QList<QSslCertificate>& certificates);
    bool isFetching() const { return !m_reply.isNull(); }
    // When the next fetch starts.
    QTimer& schedule() { return m_schedule; }

signals:
    // A fetch ended, with a temperature or without.
    void fetched();

private:
    void fetchNow();
    void finished();
    void dropReply();

    const Clock& m_clock;
    QNetworkAccessManager m_network;
    std::unique_ptr<WeatherClient> m_client;
    QList<QSslCertificate> m_trusted;
    QString m_zipCode;
    QString m_site;
    QPointer<QNetworkReply> m_reply;
    QTimer m_schedule;
    QString m_temperature;
    QDateTime m_fetchedAt;
};
