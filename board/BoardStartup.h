#pragma once

#include <memory>

class BoardWindow;
class Clock;
class InstallFolder;
class Prompts;
class SingleInstance;

namespace BoardStartup
{
// The start-up sequence up to the loaded window: install checks, single instance, load step.
// Returns null when the program ends instead, with exitCode set.
std::unique_ptr<BoardWindow> start(const InstallFolder& folder, Prompts& prompts,
                                   const Clock& clock, SingleInstance& instance, int& exitCode);
// The whole program: start, show full screen, run until closed.
int run(const InstallFolder& folder, Prompts& prompts, const Clock& clock);
} // namespace BoardStartup
