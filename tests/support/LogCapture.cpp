#include "LogCapture.h"

namespace
{
LogCapture* active = nullptr;
}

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
    if (active)
        active->m_lines << QStringLiteral("%1: %2").arg(
            QLatin1String(context.category ? context.category : "default"), text);
}

QStringList LogCapture::linesOf(const char* category) const
{
    const QString prefix = QLatin1String(category) + QStringLiteral(": ");
    QStringList found;
    for (const QString& line : m_lines)
        if (line.startsWith(prefix))
            found << line.mid(prefix.size());
    return found;
}
