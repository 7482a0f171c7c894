#pragma once

#include "Core/Vocabulary.h"

#include <vector>

namespace Communication::Base {

/// The live universes that a follower, such as a project, listens to, so that a provider can announce them where its
/// protocol lets senders look for their receivers.
struct ListenedUniverses {
    /// Followed by number: the positions of `Universe::Description`.
    std::vector<std::uint32_t> Positions;

    /// Followed by name: the names of `Universe::Description`, which may be those of any provider.
    std::vector<String> Names;

    bool IsEmpty() const { return Positions.empty() && Names.empty(); }
    bool operator==(const ListenedUniverses&) const = default;
};

} // namespace Communication::Base
