#pragma once

#include <QDateTime>
#include <QString>

// Remembers the program's last log line of warning or worse, from any thread, for the board's
// heartbeat. The message handler before it still gets every line.
namespace LastWarning
{

// Chains a message handler in front of the one installed; once a process.
void install();
// "category: message", or empty when no warning came since then: a trouble long over leaves
// a board marked fine again.
QString line(const QDateTime& since);

} // namespace LastWarning
