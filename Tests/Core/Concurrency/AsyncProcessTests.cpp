/*
 * Runs ordinary command-line programs as children and checks the bytes that pass through their
 * pipes, how a command line is split into arguments, and which starts are refused. A start that
 * fails gives a null result, so the tests check the pointer before they use the process.
 */
#include "Core/Concurrency/AsyncProcess.h"

#include "Tests/Support/Folders.h"
#include "Tests/Support/OutsideTools.h"

#include <gmock/gmock.h>

namespace Core {
namespace {

// Reads single bytes because a read that cannot fill its whole span fails; this way the loop ends
// only when no output is left.
std::string ReadToEnd(AsyncProcess& process) {
    std::string text;
    for (std::uint8_t byte = 0; process.Read({&byte, 1});)
        text += static_cast<char>(byte);
    return text;
}

TEST(AsyncProcess, AMegabyteGoesThroughCatUnchanged) {
    Tests::ByteVector sent(1 << 20);
    for (std::size_t index = 0; index < sent.size(); ++index)
        sent[index] = static_cast<std::uint8_t>(index % 251);
    const auto cat = AsyncProcess::Start(nullptr, "cat", nullptr);
    ASSERT_TRUE(cat);

    // The whole megabyte goes in before anything is read back. That is more than a pipe usually
    // holds, so Write must not depend on the caller draining cat's output first.
    cat->Write(sent);
    Tests::ByteVector received(sent.size());
    EXPECT_TRUE(cat->Read(received));
    EXPECT_TRUE(received == sent);
}

TEST(AsyncProcess, TakesTheProgramWholeAndUsesNoShell) {
    const Tests::TemporaryFolder folder;
    const auto program = folder.Path() / "my shell";
    std::filesystem::create_symlink("/bin/sh", program);

    // The shell itself expands the star to the one entry in its working folder. It counts three
    // arguments after the name: $HOME; untouched, an empty one, and xyz with its quotes gone. The
    // unquoted $@ then drops the empty one.
    const auto process = AsyncProcess::Start(Tests::PathString(folder.Path()), Tests::PathString(program),
                                             R"(-c "printf '<%s>' * $# $@" name  $HOME; "" x"y"z)");
    ASSERT_TRUE(process);
    EXPECT_EQ(ReadToEnd(*process), "<my shell><3><$HOME;><xyz>");
}

TEST(AsyncProcess, KeepsTheLastOutputAndSurvivesWritingToADeadChild) {
    const auto process = AsyncProcess::Start(nullptr, "printf", "done");
    ASSERT_TRUE(process);
    process->Write(Tests::ByteVector(1 << 20));

    Tests::ByteVector tooMany(5);
    EXPECT_FALSE(process->Read(tooMany));
    process->Write(tooMany);
    EXPECT_EQ(ReadToEnd(*process), "done");
}

TEST(AsyncProcess, RefusesALongCommandLineAndWhatIsNotThere) {
    EXPECT_TRUE(AsyncProcess::Start(nullptr, "true", std::u16string(254, u'x')));
    EXPECT_FALSE(AsyncProcess::Start(nullptr, "true", std::u16string(255, u'x')));
    EXPECT_FALSE(AsyncProcess::Start(nullptr, "/no/such/program", nullptr));
    EXPECT_FALSE(AsyncProcess::Start("/no/such/folder", "true", nullptr));
}

} // namespace
} // namespace Core
