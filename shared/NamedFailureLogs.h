#pragma once

#include "RepeatingFailureLog.h"

#include <QMutex>
#include <map>

// A RepeatingFailureLog for each of many things of one kind (each slide, each picture), so a
// slide or picture that fails at every pass is logged as one repeating failure of its own.
// Safe to share between threads: the board and the admin program log through the same ones.
class NamedFailureLogs
{
public:
    // what names the thing with %1, such as "Background %1".
    NamedFailureLogs(const QLoggingCategory& category, const QString& what, const Clock& clock);

    void failed(const QString& name, const QString& cause);
    // Logs the recovery of a thing that failed; nothing for one that never did.
    void cleared(const QString& name);
    // failed() with a cause, cleared() without one.
    void report(const QString& name, const QString& cause);

private:
    const QLoggingCategory& m_category;
    QString m_what;
    const Clock& m_clock;
    QMutex m_guard;
    std::map<QString, RepeatingFailureLog> m_failing;
};
