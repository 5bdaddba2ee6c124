#pragma once

#include "InstallFolder.h"

#include <QByteArray>
#include <memory>

class BoardWindow;
class Clock;
class Prompts;
class SingleInstance;

namespace BoardStartup
{
// Screen-sized pictures come and go with every slide: each gets its own mapping, returned to
// the system when freed, instead of staying in the heap (glibc raises its threshold after the
// first large free, so freed pictures would otherwise count as resident for months).
void returnLargeBuffersToTheSystem();

// Whether a message box can be closed by anyone: not under a systemd unit (which sets
// INVOCATION_ID) and not without a terminal on standard input.
bool someoneCanAnswer(const QByteArray& invocationId, bool stdinIsTerminal);

// The start-up sequence up to the loaded window: Brevix.conf read (the one time the board
// reads it), install checks, single instance, load step. Returns null when the program ends
// instead, with exitCode set. A missing database that nobody could be told of in a box is shown
// on the board's own screen instead, which then waits for the file to come back.
std::unique_ptr<BoardWindow> start(InstallFolder folder, Prompts& prompts, const Clock& clock,
                                   SingleInstance& instance, int& exitCode,
                                   bool someoneCanAnswer = true);
// The whole program: start, show full screen, run until closed.
int run(const InstallFolder& folder, Prompts& prompts, const Clock& clock);
} // namespace BoardStartup
