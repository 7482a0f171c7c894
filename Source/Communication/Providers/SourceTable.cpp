/*
 * Holds the latest levels of each source of a universe and merges them anew whenever a layer comes
 * or goes. Take sends a newcomer to Admit, and for a known source checks the order and then stores
 * or drops. Terminations, silence and a narrower range all end in DropLayers, which differs only
 * in the condition it is given. A feed without sources is not kept, so the presence of a feed is
 * what makes a universe live.
 */
#include "Communication/Providers/SourceTable.h"

#include "Communication/Providers/LevelMerge.h"

#include <algorithm>
#include <cassert>

namespace Communication::Providers {

SourceTable::SourceTable(Base::Provider& provider, const Rules& rules) : m_provider(provider), m_rules(rules) {}

SourceTable::Feed::Feed(Base::Provider& provider, Base::Universe::Description description)
    : Universe(provider, std::move(description)) {}

// The pointer to a member chooses the layer, so that live and preview levels are merged by the
// same code but never with each other.
void SourceTable::Feed::Merge(std::optional<Layer> Source::*layer) {
    LevelMerge merge;
    for (const Source& source : Sources) {
        if (const auto& held = source.*layer)
            merge.Add(held->Priority, held->Levels);
    }
    if (!merge.Result()) {
        // Live levels hold when their last sender goes; blind ones end, so that the universe shows live levels again.
        if (layer == &Source::Preview)
            Universe.EndSecondaryLevels();
        return;
    }
    if (layer == &Source::Primary)
        Universe.SetPrimaryLevels(*merge.Result());
    else
        Universe.SetSecondaryLevels(*merge.Result());
}

template <typename Gone>
SourceTable::Feeds::iterator SourceTable::DropLayers(Feeds::iterator position, Gone gone) {
    Feed& feed = position->second;
    // Each kind is merged at most once, after all its layers that are gone have been reset,
    // however many sources lost one.
    for (const auto layer : {&Source::Primary, &Source::Preview}) {
        bool hasDropped = false;
        for (Source& source : feed.Sources) {
            if (source.*layer && gone(source, *(source.*layer))) {
                (source.*layer).reset();
                hasDropped = true;
            }
        }
        if (hasDropped)
            feed.Merge(layer);
    }
    // A source stays while it holds either layer: its preview may go on after its live levels have
    // timed out.
    std::erase_if(feed.Sources, [](const Source& source) { return !source.Primary && !source.Preview; });
    // Either way the result is the following feed, so callers can loop while feeds vanish. After
    // the erasure the reference to the feed is dead.
    return feed.Sources.empty() ? m_feeds.erase(position) : std::next(position);
}

const char* SourceTable::Take(const Input& input) {
    const auto feed = m_feeds.find(input.Universe);
    if (feed == m_feeds.end())
        return Admit(input);
    const auto source = std::ranges::find(feed->second.Sources, input.Source, &Source::Id);
    if (source == feed->second.Sources.end())
        return Admit(input);

    // This comes before the kind is looked at, so a late termination is dropped as well.
    if (IsLate(*source, input))
        return "it is out of order";
    // This may erase the source and even the feed, so neither iterator may be used afterwards.
    if (input.Kind == Input::Kinds::Termination)
        DropLayers(feed, [&](const Source& other, const Layer&) { return other.Id == input.Source; });
    else
        Store(feed->second, *source, input);
    return nullptr;
}

const char* SourceTable::Admit(const Input& input) {
    // A source says three times that it ends.
    if (input.Kind == Input::Kinds::Termination)
        return nullptr;

    // Take comes here for an unknown universe and for an unknown source of a live one, so the feed
    // may exist.
    auto position = m_feeds.find(input.Universe);
    if (position == m_feeds.end()) {
        // The limit holds for new universes only; a live one still takes new sources when the
        // table is full.
        if (m_feeds.size() == MaximumUniverses)
            return "there are too many universes";
        position = m_feeds.try_emplace(input.Universe, m_provider, m_rules.Describe(input.Universe)).first;
    }

    Feed& feed = position->second;
    if (feed.Sources.size() == m_rules.MaximumSources)
        return "its universe has too many sources";
    feed.Sources.emplace_back().Id = input.Source;
    Store(feed, feed.Sources.back(), input);
    // The levels are stored first, so a new universe has them when it is published. This runs for
    // each new source, not just the first.
    feed.Universe.Publish();
    return nullptr;
}

bool SourceTable::IsLate(const Source& source, const Input& input) const {
    // A longer step back is a source that has started again.
    constexpr int RestartStep = -20;
    // Without a number on both sides there is no order to check.
    if (!source.Sequence || !input.Sequence)
        return false;
    // The signed byte takes care of the wrap: from 255 to 2 is a step of 3. From 10 to 5 is -5 and
    // late, while from 100 to 50 is -50 and taken as a restart, as is -20 itself.
    const auto step = static_cast<std::int8_t>(*input.Sequence - *source.Sequence);
    return step == 0 ? m_rules.DropsRepeatedSequence : step < 0 && step > RestartStep;
}

void SourceTable::Store(Feed& feed, Source& source, const Input& input) {
    assert(input.Levels.size() <= Base::Universe::ChannelCount);
    // Terminations never get this far, so what is not Levels is PreviewLevels.
    const auto layer = input.Kind == Input::Kinds::Levels ? &Source::Primary : &Source::Preview;
    // The number belongs to the source, so live and preview packets count in one sequence.
    source.Sequence = input.Sequence;
    // A new layer starts with all levels at 0, so an input of 100 levels leaves nothing of an
    // earlier, longer one in the channels after them.
    source.*layer = Layer{Platform::Clock::Now(), input.Priority};
    std::ranges::copy(input.Levels, (source.*layer)->Levels.begin());
    feed.Merge(layer);
}

bool SourceTable::IsMerging(std::uint16_t universe) const {
    const auto feed = m_feeds.find(universe);
    // Sources with only a preview do not count, and priority plays no part.
    return feed != m_feeds.end() && std::ranges::count_if(feed->second.Sources, [](const Source& source) {
                                        return source.Primary.has_value();
                                    }) > 1;
}

bool SourceTable::IsSending(const Uuid& source) const {
    return std::ranges::any_of(m_feeds, [&](const auto& feed) {
        return std::ranges::find(feed.second.Sources, source, &Source::Id) != feed.second.Sources.end();
    });
}

void SourceTable::Expire() {
    const auto limit = Platform::Clock::Now() - m_rules.Timeout;
    for (auto feed = m_feeds.begin(); feed != m_feeds.end();)
        feed = DropLayers(feed, [&](const Source&, const Layer& layer) { return layer.Heard <= limit; });
}

void SourceTable::KeepOnly(std::uint16_t first, std::uint16_t last) {
    // A universe outside goes as when its senders are lost, so that blind levels end rather than stay on for good.
    const auto all = [](const Source&, const Layer&) { return true; };
    for (auto feed = m_feeds.begin(); feed != m_feeds.end();)
        feed = feed->first < first || feed->first > last ? DropLayers(feed, all) : std::next(feed);
}

} // namespace Communication::Providers
