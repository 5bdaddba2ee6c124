#pragma once

#include <QString>

// A web address on loopback where nothing listens: a fetch from it is refused at once, and
// never reaches beyond the machine.
inline QString refusingSite()
{
    return QStringLiteral("http://127.0.0.1:1");
}
