#include "Fuzz/Entries/Entries.h"
#include "Model/Base/Project/ProjectSerializationContext.h"
#include "Tests/Support/Folders.h"
#include "Tests/Support/ZlibBombs.h"

#include <gmock/gmock.h>

#include <fstream>
#include <iterator>

namespace Fuzz {
namespace {

using Tests::ByteBuilder;

const std::filesystem::path CorpusFolder = Tests::RepositoryFolder() / "Fuzz" / "Corpus";

std::vector<std::uint8_t> ReadInput(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

constexpr std::uint32_t Gigabytes = 0x80000000;

/// No levels, then the packed stream of a built-in project of the newest version, with `body` as its packed body.
Tests::ByteVector BuiltInProject(Core::IO::ByteSpan body) {
    const auto version = static_cast<std::uint32_t>(Model::Base::ProjectSerializationContext::LatestVersion);
    const auto stream = ByteBuilder().U8(0).U32(version).String("").U8(0).Raw(body);
    return ByteBuilder().U8(0).Raw(Tests::Pack(stream)).Bytes();
}

/// The first settings of a project with no texts and a logo of its own, up to the logo's file.
ByteBuilder LogoHead() {
    return ByteBuilder()
        .NullString()
        .NullString()
        .NullString()
        .NullString()
        .U8(1)
        .U8(0)
        .U32(1)
        .Uuid("5b0e1c3a-7d2f-4e8a-9c61-0f4d2b7a8e13")
        .U8(0);
}

struct Bomb {
    const char* Target;
    const char* Name;
    Tests::ByteVector Input;
};

/// Small inputs that unpack to gigabytes. They stay out of the fuzzers' seeds: each takes a fuzzer as long as
/// a hundred other inputs or more, and so would every input made from it that still unpacks as far.
std::vector<Bomb> GetBombs() {
    std::vector<Bomb> bombs;
    // Project names of 2 GiB, in 5 KB, and of 256 MiB.
    const auto name = ByteBuilder().U32(Gigabytes + 1);
    bombs.push_back({"BuiltInProject", "TextBomb", BuiltInProject(Tests::PackWithFiller(name, 'A', Gigabytes))});
    constexpr std::uint32_t ShorterText = 256 << 20;
    const auto shorterName = ByteBuilder().U32(ShorterText + 1);
    bombs.push_back(
        {"BuiltInProject", "ShorterTextBomb", BuiltInProject(Tests::PackWithFiller(shorterName, 'A', ShorterText))});

    // A logo whose PNG has 16384 x 16384 pixels, in a few hundred bytes. The stream ends behind it.
    const auto logo = LogoHead().Block(Tests::BlankPng(16384, 16384));
    bombs.push_back({"BuiltInProject", "PictureBomb", BuiltInProject(Tests::Pack(logo))});

    // A logo whose file says 2 GiB, all of them there: a block that only the ratio of the stream refuses.
    const auto file = LogoHead().U32(Gigabytes);
    bombs.push_back({"BuiltInProject", "BlockBomb", BuiltInProject(Tests::PackWithFiller(file, 0, Gigabytes))});
    return bombs;
}

// Every input that once made a reader fail goes through its entry again, as the fuzzer ran it.
TEST(Corpus, EveryFoundInputIsReadWithoutAFault) {
    std::size_t count = 0;
    for (const Target& target : GetTargets()) {
        const std::filesystem::path folder = CorpusFolder / target.Name;
        if (!std::filesystem::is_directory(folder))
            continue;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            SCOPED_TRACE(entry.path().string());
            target.Run(ReadInput(entry.path()));
            ++count;
        }
    }
    RecordProperty("Inputs", static_cast<int>(count));
}

// Each bomb goes through its entry as the fuzzer would run it, and is refused within a small part of what it asks for.
TEST(Corpus, EveryBombIsRefusedWithinLittleMemory) {
    constexpr std::size_t PeakGrowth = std::size_t{512} << 20;
    for (const Bomb& bomb : GetBombs()) {
        const Target* const target = FindTarget(bomb.Target);
        ASSERT_TRUE(target) << bomb.Target;
        const int exit = Tests::RunWithinMemory(PeakGrowth, [&] {
            target->Run(bomb.Input);
            return 0;
        });
        EXPECT_EQ(exit, 0) << bomb.Name;
    }
}

TEST(Corpus, EachFolderNamesATarget) {
    if (!std::filesystem::is_directory(CorpusFolder))
        return;
    for (const auto& entry : std::filesystem::directory_iterator(CorpusFolder)) {
        if (entry.is_directory()) {
            EXPECT_TRUE(FindTarget(entry.path().filename().string())) << entry.path();
        }
    }
}

} // namespace
} // namespace Fuzz
