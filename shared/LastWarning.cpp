/*
 * Installs a Qt message handler that keeps the latest warning-or-worse line and its UTC time under
 * one mutex, and still forwards every line to the handler it replaced; line() returns that record
 * only when it is no older than the moment asked.
 */
#include "LastWarning.h"

#include <QDateTime>
#include <QMutex>

namespace LastWarning
{

namespace
{
QMutex guard;
QString last;
QDateTime lastAt;
QtMessageHandler previous = nullptr;
bool installed = false;

void remember(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type != QtDebugMsg && type != QtInfoMsg) {
        const QMutexLocker locked(&guard);
        // Lines of the "default" category, or with no category, are kept bare; any other becomes
        // "category: message".
        last = context.category && qstrcmp(context.category, "default") != 0
                   ? QStringLiteral("%1: %2").arg(QLatin1String(context.category), message)
                   : message;
        lastAt = QDateTime::currentDateTimeUtc();
    }
    if (previous)
        previous(type, context, message);
}
} // namespace

void install()
{
    const QMutexLocker locked(&guard);
    if (installed)
        return;
    installed = true;
    previous = qInstallMessageHandler(remember);
}

QString line(const QDateTime& since)
{
    const QMutexLocker locked(&guard);
    return lastAt.isValid() && lastAt >= since ? last : QString();
}

} // namespace LastWarning
