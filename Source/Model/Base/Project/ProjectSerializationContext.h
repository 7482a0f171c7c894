#pragma once

#include "Core/IO/StreamingContext.h"

#include <cstdint>
#include <unordered_set>

namespace Model::Base {

/// What the writers of one project file or library item share. Its version is the one to write.
class ProjectSerializationContext : public StreamingContext {
public:
    /// The newest format, and the last that the program reads.
    static constexpr FileVersion LatestVersion = 2019002000;

    /// From this version on the body of a stream is a zlib stream.
    static constexpr FileVersion FirstCompressed = 2019000003;

    /// From this version on a stream begins with `Text` and `Flag`.
    static constexpr FileVersion FirstWithText = 2019002000;

    static constexpr std::int32_t AllUniverses = -1;

    explicit ProjectSerializationContext(FileVersion target = LatestVersion) : StreamingContext(target) {}

    /// The newest streams begin with these two, which have no meaning here.
    String Text;
    bool Flag = false;

    /// How many universes to write at most.
    std::int32_t UniverseCap = AllUniverses;

    /// A file holds the data of a body model or an image only where it first names it.
    std::unordered_set<std::uint32_t> WrittenBodyModels;
    std::unordered_set<Uuid> WrittenImages;
};

} // namespace Model::Base
