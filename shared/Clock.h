#pragma once

#include <QDateTime>

// The time of day for everything that depends on it; tests pin it.
class Clock
{
public:
    QDateTime now() const { return m_fixed.isValid() ? m_fixed : QDateTime::currentDateTime(); }
    QDate today() const { return now().date(); }
    void setFixed(const QDateTime& time) { m_fixed = time; }

private:
    QDateTime m_fixed;
};
