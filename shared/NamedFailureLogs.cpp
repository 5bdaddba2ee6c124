#include "NamedFailureLogs.h"

NamedFailureLogs::NamedFailureLogs(const QLoggingCategory& category, const QString& what,
                                   const Clock& clock)
    : m_category(category), m_what(what), m_clock(clock)
{
}

void NamedFailureLogs::failed(const QString& name, const QString& cause)
{
    const QMutexLocker locked(&m_guard);
    auto found = m_failing.find(name);
    if (found == m_failing.end())
        found = m_failing.try_emplace(name, m_category, m_what.arg(name), m_clock).first;
    found->second.failed(cause);
}

void NamedFailureLogs::cleared(const QString& name)
{
    const QMutexLocker locked(&m_guard);
    const auto found = m_failing.find(name);
    if (found == m_failing.end())
        return;
    found->second.cleared();
    // Only failing things are kept, so the map stays as small as the trouble.
    m_failing.erase(found);
}

void NamedFailureLogs::report(const QString& name, const QString& cause)
{
    if (cause.isEmpty())
        cleared(name);
    else
        failed(name, cause);
}
