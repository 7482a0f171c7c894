/*
 * Turns collected figures into a translated text for the user. GetText puts one caption and value
 * on each line, and the helpers above it format the lists. Fixtures, channels, patches and filters
 * are left out when there are none, whereas layers, weight and rating always get a line, which
 * then says "No".
 */
#include "Model/Base/Scene/Selection/Information.h"

#include "Core/Types/UnitKind.h"
#include "Model/Base/Fixtures/Filter.h"
#include "Model/Base/Scene/Layers/Layer.h"
#include "Services/Translator.h"

#include <algorithm>

namespace Model::Base {
namespace {

// Natural order compares digits as numbers, so "Spot 2" comes before "Spot 10".
std::vector<String> SortedNaturally(std::vector<String> names) {
    std::ranges::stable_sort(names, [](const String& a, const String& b) { return String::CompareNatural(a, b) < 0; });
    return names;
}

void AppendListItem(String& list, const String& item) {
    if (!list.IsEmpty())
        list += ", ";
    list += item;
}

// Joins neighbouring channels into runs, relying on the set being ascending and free of
// duplicates. For 4, 5, 6 and 9, the first run starts at 4, grows to 6 and stops at 9, which gives
// "4-6, 9".
String ListChannelRuns(const std::set<std::uint16_t>& channels) {
    String list = String::Empty;
    for (auto channel = channels.begin(); channel != channels.end();) {
        const int first = *channel;
        int last = first;
        // This condition also moves the iterator on when the run ends, so it already stands on the
        // next run's first channel. That is why the outer loop has no step of its own.
        while (++channel != channels.end() && *channel == last + 1)
            ++last;
        AppendListItem(list, first == last ? Format("{0}", first) : Format("{0}-{1}", first, last));
    }
    return list;
}

String ListPatches(const std::set<Information::PatchInfo>& patches) {
    String list = String::Empty;
    for (const auto& [universe, channel] : patches)
        AppendListItem(list, universe != 0 ? Format("{0}.{1}", universe, channel + 1) : Format("{0}", channel));
    return list;
}

// The set is ordered by neither name nor age, so sorting keeps the text the same from call to
// call. Layers that share a name are each listed, and a null pointer must not be in the set.
String ListLayers(const std::unordered_set<const Layer*>& layers) {
    std::vector<String> names;
    for (const Layer* layer : layers)
        names.push_back(layer->Name.Get());
    String list = String::Empty;
    for (const String& name : SortedNaturally(std::move(names)))
        AppendListItem(list, name);
    return layers.empty() ? Translate("Common", "No") : list;
}

// A count is shown only above 1, so three of a filter read "Name x 3" and a single one just
// "Name".
String ListFilters(const std::map<String, std::uint32_t>& counts) {
    const auto names = std::views::keys(counts);
    String list = String::Empty;
    for (const String& name : SortedNaturally({names.begin(), names.end()}))
        AppendListItem(list, counts.at(name) > 1 ? name + Format(" x {0}", counts.at(name)) : name);
    return list;
}

String DescribeTotal(float total, Core::Types::UnitKind kind) {
    return total != 0 ? String::FromQuantity(total, kind) : Translate("Common", "No");
}

} // namespace

void Information::AddFilter(const Filter& filter) {
    // A new name starts at 0. Filters with the same short name share one count.
    ++FilterCounts[filter.GetShortName()];
}

String Information::GetText() const {
    std::vector<String> lines;
    const auto add = [&](const String& caption, const String& value) {
        lines.push_back(Format("{0}: {1}", caption, value));
    };
    if (FixtureCount != 0)
        add(Translate("Selection", "Fixtures"), String::FromUInt(FixtureCount));
    if (!Channels.empty())
        add(Translate("Selection", "ChannelsUsed"), ListChannelRuns(Channels));
    if (!Patches.empty())
        add(Translate("Selection", "PatchUsed"), ListPatches(Patches));
    add(Translate("Selection", "LayersUsed"), ListLayers(Layers));
    if (!FilterCounts.empty())
        add(Translate("Selection", "FiltersUsed"), ListFilters(FilterCounts));
    add(Translate("Selection", "TotalWeight"), DescribeTotal(TotalWeight, Core::Types::UnitKind::Weight));
    add(Translate("Selection", "TotalRating"), DescribeTotal(TotalRating, Core::Types::UnitKind::Power));
    return String::Join("\n", lines);
}

} // namespace Model::Base
