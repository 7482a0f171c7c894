#pragma once

#include "Communication/Base/Universe.h"
#include "Platform/System/Clock.h"

#include <map>
#include <optional>
#include <span>
#include <vector>

namespace Communication::Providers {

/// Who is sending which universe over one protocol. A live universe is there from its first levels until its last
/// source has gone. One thread uses the table, and only a new source makes it allocate.
class SourceTable {
public:
    static constexpr std::size_t MaximumUniverses = 1024;

    /// What differs between the protocols.
    struct Rules {
        Platform::Clock::Duration Timeout;
        std::size_t MaximumSources; ///< For one universe.
        bool DropsRepeatedSequence;
        Base::Universe::Description (*Describe)(std::uint16_t universe);
    };

    /// One packet.
    struct Input {
        enum class Kinds { Levels, PreviewLevels, Termination };

        Kinds Kind = Kinds::Levels;
        std::uint16_t Universe = 0;
        Uuid Source;
        std::optional<std::uint8_t> Sequence;
        std::uint8_t Priority = 0;
        std::span<const std::uint8_t> Levels; ///< Up to 512; the channels after them are 0.
    };

    SourceTable(Base::Provider& provider, const Rules& rules);

    /// Null when the input was taken, and else why it was dropped.
    const char* Take(const Input& input);

    /// Forgets the sources that have been silent for too long.
    void Expire();

    /// Releases the universes outside a range, which includes both ends, as if their senders had been lost.
    void KeepOnly(std::uint16_t first, std::uint16_t last);

    bool IsLive(std::uint16_t universe) const { return m_feeds.contains(universe); }

    /// Whether the universe merges the live levels of more than one source.
    bool IsMerging(std::uint16_t universe) const;

    /// Whether the source is sending any universe now.
    bool IsSending(const Uuid& source) const;

private:
    struct Layer {
        Platform::Clock::TimePoint Heard;
        std::uint8_t Priority = 0;
        Base::Universe::Levels Levels{};
    };

    struct Source {
        Uuid Id;
        std::optional<std::uint8_t> Sequence;
        std::optional<Layer> Primary;
        std::optional<Layer> Preview;
    };

    struct Feed {
        Feed(Base::Provider& provider, Base::Universe::Description description);

        /// Hands the universe the merge of one kind of layer. When no source has one, the primary levels stay and the
        /// secondary ones end.
        void Merge(std::optional<Layer> Source::*layer);

        std::vector<Source> Sources;
        Base::Universe Universe;
    };

    using Feeds = std::map<std::uint16_t, Feed>;

    const char* Admit(const Input& input);
    bool IsLate(const Source& source, const Input& input) const;
    static void Store(Feed& feed, Source& source, const Input& input);

    /// Drops the feed's layers that are `gone`, and the feed with its last. Gives the next feed.
    template <typename Gone>
    Feeds::iterator DropLayers(Feeds::iterator feed, Gone gone);

    Base::Provider& m_provider;
    const Rules m_rules;
    Feeds m_feeds;
};

} // namespace Communication::Providers
