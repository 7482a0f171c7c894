#pragma once

#include "Core/Vocabulary.h"

#include <span>

namespace Application {

/// What the program was started with.
struct CommandLine {
    /// Empty for the folder of the program itself.
    String ApplicationDirectory;
    String ProjectPath;
    bool UseMostRecentProject = false;

    /// `arguments` begins with the program's name. Switches match exactly, anything else is the project's path, and of
    /// several values the last one counts.
    static CommandLine Parse(std::span<const char* const> arguments);
};

} // namespace Application
