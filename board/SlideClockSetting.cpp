/*
 * Reads the SlideClock setting: trimmed, case-insensitive "Wall" gives Wall, and anything else
 * gives Pass.
 */
#include "SlideClockSetting.h"

#include "LoggedValue.h"
#include "Logging.h"

void SlideClockSetting::take(const QString& stored)
{
    const QString value = stored.trimmed();
    const bool wall = value.compare(QLatin1String("Wall"), Qt::CaseInsensitive) == 0;
    const bool known =
        wall || value.isEmpty() || value.compare(QLatin1String("Pass"), Qt::CaseInsensitive) == 0;
    m_mode = wall ? Mode::Wall : Mode::Pass;
    // A value already warned about is not warned about again. Thus " Foo" then "Foo" warns once,
    // and a known value in between clears the memory, so the warning repeats.
    if (!known && value != m_unknownLogged)
        qCWarning(lcBoard).noquote()
            << QStringLiteral("SlideClock \"%1\" is neither Pass nor Wall; the slides change "
                              "as each one's time is over")
                   .arg(LoggedValue::cut(value));
    m_unknownLogged = known ? QString() : value;
}
