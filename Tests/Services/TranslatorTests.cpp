/*
 * Parses phrase files written in memory and builds translators from them, to check which lines
 * count, when English steps in and what is logged. ParsePhrases gives no value for a file that is
 * refused, so tests that go on to use a language need a valid header. The last test has the
 * translator find its languages and the user's choice itself, and so goes through the stored
 * settings.
 */
#include "Core/IO/MemoryStreamReader.h"
#include "Core/RegistryStore.h"
#include "Services/TranslatorLanguage.h"
#include "Tests/Support/CapturedLog.h"

#include <gmock/gmock.h>

namespace Application {
namespace {

std::optional<Translator::Language> ParsePhrases(std::u16string_view file) {
    // The reader counts bytes, and each char16_t takes two.
    Core::IO::MemoryStreamReader reader(file.data(), file.size() * sizeof(char16_t));
    return Translator::Language::Read(reader, "Test");
}

const std::u16string EnglishHeader = u"\uFEFFLanguage English\nISO en\nVersion 3\nAuthor Us\n";

} // namespace

TEST(PhraseFile, NeedsTheMarkAndTheHeaderInOrder) {
    // Line ends of all three kinds, a blank line, leading blanks, an unknown line and a version
    // that is no number are accepted.
    EXPECT_TRUE(ParsePhrases(u"\uFEFF\n Language English\r\nnothing\rISO en\nVersion x\nAuthor Us"));
    // Without its first character, the byte order mark, the file is refused.
    EXPECT_FALSE(ParsePhrases(EnglishHeader.substr(1)));
    EXPECT_FALSE(ParsePhrases(u"\uFEFFISO en\nLanguage English\nVersion 3\nAuthor Us\n"));
    EXPECT_FALSE(ParsePhrases(u"\uFEFFLanguage English\nISO en\nVersion 3\n"));
}

TEST(PhraseFile, KeepsBlanksAndTheFirstOfTwoDuplicates) {
    // One blank ends the key and the rest of the line is text, so K keeps " x ". Early comes
    // before any section, Bare has no text, and M stands in a second section A, which is ignored.
    // The nameless Section line changes nothing, so L still belongs to A.
    const auto language = ParsePhrases(EnglishHeader + u"Phrase Early x\nSection A\n  Phrase K  x \nPhrase K second\n"
                                                       u"Section\nPhrase Bare\nPhrase L y\nSection A\nPhrase M z\n");
    ASSERT_TRUE(language);
    EXPECT_EQ(language->Version, 3);
    EXPECT_EQ(language->Find("A", "K"), " x ");
    EXPECT_EQ(language->Find("A", "L"), "y");
    for (const char* absent : {"Early", "Bare", "M"})
        EXPECT_TRUE(language->Find("A", absent).IsNull()) << absent;
}

TEST(Translator, FallsBackToEnglish) {
    const auto english = *ParsePhrases(EnglishHeader + u"Section A\nPhrase Yes Yes\nPhrase No No\n");
    // No has an empty text here, so its English one is used.
    const auto swedish =
        *ParsePhrases(u"\uFEFFLanguage Svenska\nISO sv\nVersion 1\nAuthor Vi\nSection A\nPhrase Yes Ja\nPhrase No \n");

    const auto translator = Translator::Create({swedish, english}, "sv");
    EXPECT_EQ(translator->GetLanguages().front().Name, "English");
    EXPECT_EQ(translator->GetPhrase("A", "Yes"), "Ja");
    EXPECT_EQ(translator->GetPhrase("A", "No"), "No");
    EXPECT_EQ(translator->GetPhrase("A", "Maybe"), String::Empty);
    // Codes are compared by case, so "SV" finds no Swedish and gets English.
    EXPECT_EQ(Translator::Create({swedish, english}, "SV")->GetPhrase("A", "Yes"), "Yes");
    // With neither the wanted language nor English there is no translator.
    EXPECT_FALSE(Translator::Create({swedish}, "de"));
}

TEST(Translator, LogsWhatItFindsUnderItsOwnName) {
    const Core::RegistryStore settings("Configuration");
    settings.SetString("Language", "en");
    Tests::CapturedLog log;
    EXPECT_TRUE(Translator::Create());
    // Removed before the log is checked, so that the choice does not reach other tests.
    settings.DeleteValue("Language");

    using testing::StartsWith;
    // Just the start is compared, as the rest depends on the machine's locale.
    EXPECT_THAT(log.Take(),
                testing::ElementsAre(StartsWith("Application::Translator::Create : User's locale language is"),
                                     "Application::Translator::Create : User's chosen language is en",
                                     "Application::Translator::Create : Found covering language ",
                                     "Application::Translator::Create : Fallback language is "));
}

} // namespace Application
