#pragma once

#include "Core/Vocabulary.h"

// The spine of the program. All of it runs on the main thread.

namespace Application {

struct CommandLine;

/// Starts the worker pool, connects to the display, and makes the application object with its services. After a
/// failure, of which the user has been told, `Shutdown` is still due.
bool Startup(const String& applicationDirectory);

/// Takes down, in reverse, as much as `Startup` has made.
void Shutdown();

/// One whole run, from `Startup` to `Shutdown`. Gives the exit code.
int Run(const CommandLine& commandLine);

} // namespace Application
