#pragma once

#include "Core/Vocabulary.h"

#include <map>
#include <set>
#include <unordered_set>

namespace Model::Base {

class Filter;
class Layer;

/// Figures about some objects, for the user to read. It needs the document lock for as long as it is used.
struct Information {
    struct PatchInfo {
        std::uint32_t Universe; ///< Its number.
        std::uint16_t Channel;  ///< From 0.

        auto operator<=>(const PatchInfo&) const = default;
    };

    std::uint32_t FixtureCount = 0;
    std::set<std::uint16_t> Channels; ///< On the console.
    std::set<PatchInfo> Patches;
    std::unordered_set<const Layer*> Layers;
    std::map<String, std::uint32_t> FilterCounts; ///< By their short names.
    float TotalWeight = 0;                        ///< Kilograms.
    float TotalRating = 0;                        ///< Watts.

    void AddFilter(const Filter& filter);

    /// One line a figure, as in "Channels used: 1-3, 5".
    String GetText() const;
};

} // namespace Model::Base
