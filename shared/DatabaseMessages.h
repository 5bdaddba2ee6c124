#pragma once

#include <QString>

// What the admin program's windows say before they end on a database with another password.
namespace DatabaseMessages
{
inline QString wrongPasswordTitle()
{
    return QStringLiteral("Wrong Password");
}
inline QString wrongPasswordText()
{
    return QStringLiteral("You entered an incorrect password. This application will now close.");
}
} // namespace DatabaseMessages
