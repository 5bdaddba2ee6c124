#pragma once

#include <QString>

// The weather site used when the settings name none. Its definition sits alone in
// BuiltInWeatherSite.cpp, inside the weather library, so that a test program can link a
// loopback site of its own ahead of the library and never look up the real one.
namespace BuiltInWeatherSite
{
QString address();
} // namespace BuiltInWeatherSite
