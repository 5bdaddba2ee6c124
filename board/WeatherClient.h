#pragma once

#include <QString>
#include <optional>

// The outdoor temperature, cut out of a weather site's forecast page for a zip code. The fetch
// is synchronous for its caller but bounded: a server that hangs, trickles or sends too much
// gives the empty text, as does every other failure.
class WeatherClient
{
public:
    static constexpr int defaultTimeoutMs = 5000;
    static constexpr qint64 defaultMaxPageBytes = 2 * 1024 * 1024;

    // baseAddress: scheme, host and port, such as "http://127.0.0.1:8080"; empty for the
    // built-in site.
    explicit WeatherClient(const QString& baseAddress, int timeoutMs = defaultTimeoutMs,
                           qint64 maxPageBytes = defaultMaxPageBytes);

    static QString defaultSiteAddress();

    // Fetches the page for the zip code and returns the cut temperature, or the empty text.
    QString fncGetWeather(const QString& zipCode) const;

    // The characters from the fourth before the first "&deg;" (any letter case) up to the first
    // "." among the five before it, blanks trimmed; empty when the page does not allow it.
    static QString cutTemperature(const QString& page);

private:
    // The page as text; nothing when the fetch failed.
    std::optional<QString> fetch(const QString& zipCode) const;

    QString m_base;
    int m_timeoutMs;
    qint64 m_maxPageBytes;
};
