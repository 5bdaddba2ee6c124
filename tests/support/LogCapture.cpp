/*
 * Routes Qt's log output into the one live capture through a process-wide message handler, with a
 * mutex around the shared pointer and the list, since any thread may log.
 */
#include "LogCapture.h"

#include <QMutex>

namespace
{
LogCapture* active = nullptr;
// Worker threads log too.
QMutex guard;
} // namespace

LogCapture::LogCapture() : m_previous(qInstallMessageHandler(&LogCapture::handler))
{
    active = this;
}

LogCapture::~LogCapture()
{
    active = nullptr;
    qInstallMessageHandler(m_previous);
}

void LogCapture::handler(QtMsgType, const QMessageLogContext& context, const QString& text)
{
    const QMutexLocker locked(&guard);
    if (active)
        active->m_lines << QStringLiteral("%1: %2").arg(
            QLatin1String(context.category ? context.category : "default"), text);
}

QStringList LogCapture::linesOf(const char* category) const
{
    // For "brevix.board", a stored "brevix.board: loaded" comes back as "loaded".
    const QString prefix = QLatin1String(category) + QStringLiteral(": ");
    const QMutexLocker locked(&guard);
    QStringList found;
    for (const QString& line : m_lines)
        if (line.startsWith(prefix))
            found << line.mid(prefix.size());
    return found;
}
