// A board or slide manager opened in a test on settings that name no weather site fetches from
// loopback instead of looking up the built-in site on the internet. Linked into each test as an
// object ahead of the weather library, so the library's own definition is never pulled in.
#include "BuiltInWeatherSite.h"
#include "RefusingSite.h"

QString BuiltInWeatherSite::address()
{
    return refusingSite();
}
