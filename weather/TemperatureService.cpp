/*
 * Keeps the outdoor temperature current in the background with one WeatherClient, at most one
 * reply in flight and a single-shot timer. setSite replaces the client and fetches at once. The
 * end of each fetch restarts the timer, ten minutes after a temperature and one minute after a
 * failure, and emits fetched. current withholds a temperature fetched more than an hour before the
 * clock's now.
 */
#include "TemperatureService.h"

#include "Clock.h"

#include <QNetworkReply>

TemperatureService::TemperatureService(const Clock& clock, QObject* parent)
    : QObject(parent), m_clock(clock)
{
    // Single-shot, since each fetch's end sets the next delay itself.
    m_schedule.setSingleShot(true);
    connect(&m_schedule, &QTimer::timeout, this, &TemperatureService::fetchNow);
}

TemperatureService::~TemperatureService()
{
    dropReply();
}

void TemperatureService::dropReply()
{
    if (!m_reply)
        return;
    // Disconnected before abort, because abort emits finished, and finished would otherwise hand
    // the old site's answer to this service.
    m_reply->disconnect(this);
    m_reply->abort();
    m_reply->deleteLater();
    m_reply = nullptr;
}

void TemperatureService::setSite(const QString& zipCode, const QString& siteAddress)
{
    // The m_client test makes the first call always fetch, even with empty values.
    if (m_client && zipCode == m_zipCode && siteAddress == m_site)
        return;
    // Before its client goes: aborting the reply still calls into the client that started it.
    dropReply();
    m_zipCode = zipCode;
    m_site = siteAddress;
    m_client = std::make_unique<WeatherClient>(siteAddress);
    m_client->trustCertificates(m_trusted);
    // Another place has another temperature: the old one is not shown for it.
    m_temperature.clear();
    fetchNow();
}

QString TemperatureService::current() const
{
    // A temperature fetched 3601 seconds ago is already hidden; at exactly 3600 it still shows.
    if (m_temperature.isEmpty() || m_fetchedAt.secsTo(m_clock.now()) > freshForSeconds)
        return QString();
    return m_temperature;
}

void TemperatureService::trustCertificates(const QList<QSslCertificate>& certificates)
{
    m_trusted = certificates;
    if (m_client)
        m_client->trustCertificates(certificates);
}

void TemperatureService::fetchNow()
{
    m_schedule.stop();
    // A fetch already running is not doubled; its end reschedules the timer stopped above.
    if (m_reply)
        return;
    m_reply = m_client->startFetch(m_network, m_zipCode);
    if (!m_reply) {
        m_schedule.start(retryIntervalMs);
        emit fetched();
        return;
    }
    connect(m_reply, &QNetworkReply::finished, this, &TemperatureService::finished);
}

void TemperatureService::finished()
{
    QNetworkReply* reply = m_reply;
    // Cleared before the signal, so isFetching is false and a handler of fetched may start another
    // fetch.
    m_reply = nullptr;
    const QString temperature = m_client->finishFetch(*reply);
    reply->deleteLater();
    if (temperature.isEmpty()) {
        // The last good temperature stands until it is an hour old.
        m_schedule.start(retryIntervalMs);
    } else {
        m_temperature = temperature;
        m_fetchedAt = m_clock.now();
        m_schedule.start(refreshIntervalMs);
    }
    emit fetched();
}
