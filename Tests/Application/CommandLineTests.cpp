/*
 * Runs the command line parser over a table of argument lists and compares the directory, project
 * path and flag that each one yields.
 */
#include "Application/CommandLine.h"

#include <gtest/gtest.h>

namespace Application {

TEST(CommandLine, SwitchesMatchExactlyAndTheLastValueCounts) {
    // The first argument counts as the program, so "-mru" alone sets nothing. A directory switch
    // takes whatever follows it, even "-mru", and one at the very end changes nothing. An empty
    // last value still replaces an earlier one.
    const struct {
        std::vector<const char*> Arguments;
        std::string Directory;
        std::string Path;
        bool Recent = false;
    } cases[] = {
        {{"-mru"}, "", ""},
        {{"lumaret", "a.qvp", "-runTests", "-mru"}, "", "a.qvp", true},
        {{"lumaret", "a.qvp", "-MRU"}, "", "-MRU"},
        {{"lumaret", "a.qvp", ""}, "", ""},
        {{"lumaret", "-applicationDirectory", "one", "-applicationDirectory", "my \"two\""}, "my \"two\"", ""},
        {{"lumaret", "-applicationDirectory", "-mru", "-applicationDirectory"}, "-mru", ""},
        {{"lumaret", "-applicationDirectory", "one", "-applicationDirectory", ""}, "", ""},
    };
    for (const auto& [arguments, directory, path, recent] : cases) {
        SCOPED_TRACE(testing::PrintToString(arguments));
        const CommandLine commandLine = CommandLine::Parse(arguments);
        EXPECT_EQ(commandLine.ApplicationDirectory.ToUtf8(), directory);
        EXPECT_EQ(commandLine.ProjectPath.ToUtf8(), path);
        EXPECT_EQ(commandLine.UseMostRecentProject, recent);
    }
}

} // namespace Application
