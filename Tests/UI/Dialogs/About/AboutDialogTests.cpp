/*
 * Checks the page that the About dialog builds from its template: which values it shows, how their
 * markup is escaped, and how the template's encoding is read.
 */
#include "UI/Dialogs/About/AboutDialog.h"

#include "Tests/Support/ChangedBuiltInFile.h"

#include <gmock/gmock.h>

namespace UI::Dialogs {

using namespace std::literals;
using testing::HasSubstr;

TEST(AboutPage, NamesTheProductAndTheCardWhoseTextsAreNoMarkup) {
    // A brace left in the page would betray a placeholder that was not filled.
    EXPECT_THAT(
        AboutDialog::BuildPage({"A <b> card", true, 2026y / 3 / 7, "4 & 5"}).ToUtf8(),
        testing::AllOf(
            HasSubstr("<h3>Lumaret 2019 Scenovant</h3>"), HasSubstr("Version 2019.2.9"),
            HasSubstr("Running on A &#60;b&#62; card<br />Driver version: 4 &#38; 5<br />Driver date: 2026-03-07"),
            testing::Not(HasSubstr("{"))));
    EXPECT_THAT(AboutDialog::BuildPage({"Card"}).ToUtf8(), HasSubstr("<p>Running on Card</p>"));
}

TEST(AboutPage, ItsTemplateMayBeUtf16OrMissing) {
    // An octal escape takes at most three digits, so `\0000` is a zero byte followed by the digit
    // 0. After the mark FF FE the first template therefore reads `{0}€` in little-endian UTF-16.
    // The second is not valid UTF-8, and its byte E9 is read as é. A missing file gives an empty
    // page.
    const std::pair<std::optional<std::string_view>, String> cases[] = {
        {"\xFF\xFE{\0000\0}\0\xAC\x20"sv, u"white€"}, {"caf\xE9", u"café"}, {std::nullopt, ""}};
    for (const auto& [content, page] : cases) {
        const Tests::ChangedBuiltInFile file("Texts/About.html", content);
        EXPECT_EQ(AboutDialog::BuildPage({"Card"}), page);
    }
}

} // namespace UI::Dialogs
