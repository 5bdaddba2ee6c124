#pragma once

#include <QLoggingCategory>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// A program with windows started where there is no display (over ssh, from a service) would
// end in Qt's own abort; this says first, in one line, what to do instead.
namespace DisplayCheck
{
// The line to print for a program of that name, empty when it has a display or Qt is told to
// draw without one (QT_QPA_PLATFORM or -platform, e.g. offscreen).
QString missingDisplayMessage(const QString& program, const QProcessEnvironment& environment,
                              const QStringList& arguments);
// For the running program, before its application object: false, with the line logged in the
// category, when it has no display.
bool hasDisplay(const QString& program, int argc, char* argv[], const QLoggingCategory& category);
} // namespace DisplayCheck
