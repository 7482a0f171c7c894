#include "Fuzz/Entries/Entries.h"
#include "Tests/Support/Folders.h"

#include <gmock/gmock.h>

#include <fstream>
#include <iterator>

namespace Fuzz {
namespace {

const std::filesystem::path CorpusFolder = Tests::RepositoryFolder() / "Fuzz" / "Corpus";

std::vector<std::uint8_t> ReadInput(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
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
