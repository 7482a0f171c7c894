/*
 * Writes the three labels that say which fixtures a window stands for. `Update` takes the window's
 * fixtures and turns them into one line each for type, channels and patch, with duplicates removed
 * from the last two. The well has no sliders and does not override `Refresh`, so the texts change
 * only with `Update`.
 */
#include "UI/Support/ControlPane/Wells/HeaderWell.h"

#include "Services/Translator.h"

#include <set>

namespace UI::Support {

namespace {

// The set both sorts the channels and drops repeats, and 0 is taken out as no channel. Channels 3,
// 1, 0 and 3 become "1, 3" after the plural word, and fixtures that have only 0 give "-".
String DescribeChannels(std::span<Model::Base::Fixture* const> fixtures) {
    std::set<std::int32_t> channels;
    for (const Model::Base::Fixture* fixture : fixtures)
        channels.insert(fixture->Channel.Get());
    channels.erase(0);
    if (channels.empty())
        return "-";

    std::vector<String> texts;
    for (const std::int32_t channel : channels)
        texts.push_back(String::FromInt(channel));
    return Format("{0} {1}", texts.size() == 1 ? Translate("Control", "Channel") : Translate("Control", "Channels"),
                  String::Join(", ", texts));
}

String DescribePatch(std::span<Model::Base::Fixture* const> fixtures) {
    std::vector<String> texts;
    for (const Model::Base::Fixture* fixture : fixtures) {
        if (String text = fixture->GetPatchText(/*includeUnpatched=*/true); !text.IsEmpty())
            texts.push_back(std::move(text));
    }
    std::ranges::sort(texts, [](const String& a, const String& b) { return String::CompareNatural(a, b) < 0; });
    // `std::unique` removes only equal neighbours, so the sort has to come first.
    texts.erase(std::unique(texts.begin(), texts.end()), texts.end());
    return texts.empty() ? "-" : String::Join(", ", texts);
}

} // namespace

ControlPane::HeaderWell::HeaderWell(FixtureWindow& window) : Well(window) {
    for (GxUiLabel* label : {&m_type, &m_channels, &m_patch})
        GetLayout()->AddWindow(*label);
}

void ControlPane::HeaderWell::Update() {
    const auto fixtures = GetFixtureWindow().GetFixtures();
    // `front` below needs at least one fixture. Without any, the labels keep their last texts.
    if (fixtures.empty())
        return;
    m_type.SetText(fixtures.front()->Name.Get());
    m_channels.SetText(DescribeChannels(fixtures));
    m_patch.SetText(DescribePatch(fixtures));
}

} // namespace UI::Support
