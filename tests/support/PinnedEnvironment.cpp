// Every test program runs in one time zone and one locale, whatever the machine or the shell
// that started it says: dates, times and numbers then read the same everywhere. This runs before
// main, ahead of QCoreApplication, so Qt, the C library and any program a test starts all see
// it. Linked into each test as an object: nothing calls it, so an archive would drop it.
#include <QByteArray>
#include <QtGlobal>
#include <ctime>

namespace
{
void pinZoneAndLocale()
{
    qputenv("TZ", "UTC");
    tzset();
    qputenv("LC_ALL", "C.UTF-8");
    qputenv("LANG", "C.UTF-8");
    qunsetenv("LANGUAGE");
}
} // namespace

Q_CONSTRUCTOR_FUNCTION(pinZoneAndLocale)
