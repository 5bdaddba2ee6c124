#pragma once

#include <QString>
#include <stdexcept>

// A Brevix.conf the programs cannot start with. The message names the file and, where there is
// one, the line, and says what to change.
class ConfigError : public std::runtime_error
{
public:
    explicit ConfigError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {
    }
    QString message() const { return m_message; }

private:
    QString m_message;
};
