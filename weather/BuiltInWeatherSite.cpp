/*
 * Supplies the weather site address WeatherClient falls back to without settings.
 */
#include "BuiltInWeatherSite.h"

QString BuiltInWeatherSite::address()
{
    return QStringLiteral("http://weather.brevix.example.com");
}
