#pragma once

#include <QString>

// What the admin program says before it ends on a database with another password.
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
