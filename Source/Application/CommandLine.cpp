/*
 * Reads the arguments in one pass from index 1, so an empty list leaves the defaults.
 */
#include "Application/CommandLine.h"

namespace Application {

CommandLine CommandLine::Parse(std::span<const char* const> arguments) {
    CommandLine commandLine;
    for (std::size_t index = 1; index < arguments.size(); ++index) {
        const std::string_view argument = arguments[index];
        if (argument == "-applicationDirectory") {
            // The next argument is taken even if it looks like a switch; with none left, the
            // switch does nothing.
            if (++index < arguments.size())
                commandLine.ApplicationDirectory = String::FromUtf8(arguments[index]);
        } else if (argument == "-mru") {
            commandLine.UseMostRecentProject = true;
        } else if (argument != "-runTests") {
            commandLine.ProjectPath = String::FromUtf8(argument);
        }
    }
    return commandLine;
}

} // namespace Application
