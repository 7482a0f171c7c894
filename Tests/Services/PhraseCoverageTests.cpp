/*
 * Searches the C++ sources for places that name a section and a key as two string literals, and
 * looks each pair up with Translate.
 */
#include "Services/Translator.h"
#include "Tests/Support/Folders.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

namespace Application {

// A missing phrase shows as an empty text and no error, so nothing else would notice one.
TEST(Phrases, EveryPairThatTheCodeAsksForHasAText) {
    // Listed by key alone, whatever the section. A listed key that does have a text fails the test
    // too.
    const std::set<std::string> emptyOnPurpose = {"AspectRatio16:10"};
    // Matches calls and also declarations such as Phrase title{"A", "B"}. Pairs put together at
    // run time are not found.
    const std::regex pair(R"re((?:Translate|GetPhrase|Phrase(?: \w+)?(?: = )?)[({]\s*"([^"]+)",\s*"([^"]+)"\s*[)}])re");
    const std::regex remark("///[^\n]*");

    for (const auto& file : std::filesystem::recursive_directory_iterator(Tests::RepositoryFolder() / "Source")) {
        if (file.path().extension() != ".cpp" && file.path().extension() != ".h")
            continue;
        std::string code = (std::stringstream() << std::ifstream(file.path()).rdbuf()).str();
        if (code.find("Translate") == std::string::npos && code.find("Phrase") == std::string::npos)
            continue;
        // Drops documentation remarks, whose examples would otherwise be taken for real requests.
        code = std::regex_replace(code, remark, "");
        for (std::sregex_iterator match(code.begin(), code.end(), pair), end; match != end; ++match) {
            const std::string section = (*match)[1], key = (*match)[2];
            EXPECT_EQ(Translate(section.c_str(), key.c_str()).IsEmpty(), emptyOnPurpose.contains(key))
                << section << "/" << key << " in " << file.path();
        }
    }
    // Checks one known text even if the search above matches nothing.
    EXPECT_EQ(Translate("Application", "StartupErrorTitle"), "Startup error");
}

} // namespace Application
