#pragma once

#include "InstallFolder.h"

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

// The start-up sequence up to the loaded window: Brevix.conf read (the one time the board
// reads it), install checks, single instance, load step. Returns null when the program ends
// instead, with exitCode set.
std::unique_ptr<BoardWindow> start(InstallFolder folder, Prompts& prompts, const Clock& clock,
                                   SingleInstance& instance, int& exitCode);
// The whole program: start, show full screen, run until closed.
int run(const InstallFolder& folder, Prompts& prompts, const Clock& clock);
} // namespace BoardStartup
