#pragma once

#include <QDateTime>

// The time of day for everything that depends on it; tests pin it.
class Clock
{
public:
    QDateTime now() const { return m_fixed.isValid() ? m_fixed : QDateTime::currentDateTime(); }
    QDate today() const { return now().date(); }
    void setFixed(const QDateTime& time) { m_fixed = time; }

    // The real time, for process-wide logs that no single owner's clock outlives.
    static const Clock& wall()
    {
        static const Clock clock;
        return clock;
    }

private:
    QDateTime m_fixed;
};
