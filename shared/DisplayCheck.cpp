/*
 * Decides before Qt starts whether a program with windows has somewhere to draw them. The platform
 * comes from a -platform argument, or else from QT_QPA_PLATFORM. Only an empty, xcb or wayland
 * platform needs a display server, and then DISPLAY or WAYLAND_DISPLAY must be set. hasDisplay
 * feeds in the real argv and environment and logs the message.
 */
#include "DisplayCheck.h"

namespace DisplayCheck
{

namespace
{
QString platformOf(const QProcessEnvironment& environment, const QStringList& arguments)
{
    // The first "-platform" counts. When it is the last argument and has no value, the environment
    // variable is used instead, e.g. "-platform offscreen" gives "offscreen".
    const qsizetype given = arguments.indexOf(QStringLiteral("-platform"));
    if (given >= 0 && given + 1 < arguments.size())
        return arguments.at(given + 1);
    return environment.value(QStringLiteral("QT_QPA_PLATFORM"));
}

// Only the desktop's own platforms need a display server; Qt picks one of them by default.
bool needsDisplayServer(const QString& platform)
{
    // The match is on the prefix, so "wayland-egl" or "xcb" with anything after it still needs a
    // display server.
    return platform.isEmpty() || platform.startsWith(QLatin1String("xcb")) ||
           platform.startsWith(QLatin1String("wayland"));
}
} // namespace

QString missingDisplayMessage(const QString& program, const QProcessEnvironment& environment,
                              const QStringList& arguments)
{
    // Either display variable being non-empty is enough.
    if (!needsDisplayServer(platformOf(environment, arguments)) ||
        !environment.value(QStringLiteral("DISPLAY")).isEmpty() ||
        !environment.value(QStringLiteral("WAYLAND_DISPLAY")).isEmpty())
        return QString();
    return QStringLiteral("%1: there is no display to show its window on. Run it in a desktop "
                          "session, or with DISPLAY set to the display to use (for example "
                          "DISPLAY=:0 %1).")
        .arg(program);
}

bool hasDisplay(const QString& program, int argc, char* argv[], const QLoggingCategory& category)
{
    QStringList arguments;
    // argv[0] is included, which does no harm because only the "-platform" pair is looked for.
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const QString message =
        missingDisplayMessage(program, QProcessEnvironment::systemEnvironment(), arguments);
    if (message.isEmpty())
        return true;
    qCCritical(category).noquote() << message;
    return false;
}

} // namespace DisplayCheck
