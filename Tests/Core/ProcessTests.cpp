/*
 * Checks which of two living processes counts as the current one, where a process believes its
 * application folder to be, and that built-in files are found by exact name.
 */
#include "Core/Process.h"

#include "Tests/Support/Folders.h"

#include <gtest/gtest.h>

namespace Core {
namespace {

TEST(Process, OnlyTheFirstIsCurrent) {
    std::optional<Process> first(std::in_place);
    // A later process neither replaces the first as the current one nor clears it when it is
    // destroyed.
    std::optional<Process> second(std::in_place);
    second.reset();
    EXPECT_EQ(Process::GetCurrent(), &*first);
    first.reset();
    EXPECT_EQ(Process::GetCurrent(), nullptr);
}

TEST(Process, KnowsItsFolderUnlessItIsGivenOne) {
    Process process;
    EXPECT_TRUE(std::filesystem::equivalent(process.GetApplicationDirectory().ToUtf8(), Tests::BuildFolder() / "bin"));
    process.SetApplicationDirectory("/opt/show");
    EXPECT_EQ(process.GetApplicationDirectory(), "/opt/show");
}

TEST(Process, FindsBuiltInFilesByTheirExactName) {
    EXPECT_NE(Process::FindEmbeddedFileByName("Texts/English.qvl"), nullptr);
    // U+0145 has 0x45, the code of E, as its low byte, so a lookup that cut characters down to
    // bytes would wrongly match.
    for (const String& name : std::initializer_list<String>{"texts/english.qvl", u"Texts/\u0145nglish.qvl", nullptr})
        EXPECT_EQ(Process::FindEmbeddedFileByName(name), nullptr) << name;
}

} // namespace
} // namespace Core
