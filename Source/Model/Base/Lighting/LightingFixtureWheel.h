#pragma once

#include "Model/Base/Project/ProjectItem.h"

#include <memory>

namespace Model::Base {

class FrameList;

/// A colour, gobo or effect wheel of a lighting fixture. Times are in seconds.
class LightingFixtureWheel final : public ProjectItem {
public:
    enum class Types : std::int32_t {
        Rotating = 0, ///< It takes the shorter way round, and can spin.
        Linear = 1,   ///< It has two ends.
        Scroller = 2, ///< Linear, with a channel that spreads over however many frames it holds.
    };

    static constexpr NodeKind Kind = 0x120000;
    static constexpr PropertyId TypeId = 0x120001;
    static constexpr PropertyId MinTimeId = 0x120002;
    static constexpr PropertyId MaxTimeId = 0x120003;
    static constexpr PropertyId MinFrameTimeId = 0x120004;
    static constexpr PropertyId MaxFrameTimeId = 0x120005;
    static constexpr PropertyId FrameListId = 0x120006;

    explicit LightingFixtureWheel(Project* project) : ProjectItem(project, Kind) {}

    static std::unique_ptr<LightingFixtureWheel> Create(Project* project);

    DocumentProperty<Types> Type{*this, TypeId};

    // For the whole wheel to pass, at its fastest and at its slowest.
    DocumentProperty<float> MinTime{*this, MinTimeId, 0.2f};
    DocumentProperty<float> MaxTime{*this, MaxTimeId, 360};

    // For a frame to turn once, at its fastest and at its slowest.
    DocumentProperty<float> MinFrameTime{*this, MinFrameTimeId, 120};
    DocumentProperty<float> MaxFrameTime{*this, MaxFrameTimeId, 1800};

    DocumentNodeProperty<Base::FrameList> FrameList{*this, FrameListId}; ///< May be empty.

    std::unique_ptr<LightingFixtureWheel> Clone(Project* project) const;

    /// Whether it is an animation wheel: it has frames, and each holds a gobo of that type.
    bool HasOnlyGoboType1Frames() const;

    /// Both give null after an error, and the first also for an element of another name.
    static std::unique_ptr<LightingFixtureWheel> ReadBlockTree(ProjectDeserializationContext& context,
                                                               const BlockTree& element, Project* project);
    static std::unique_ptr<LightingFixtureWheel> ReadStream(ProjectDeserializationContext& context,
                                                            StreamReader& reader, Project* project);

    BlockTree* WriteBlockTree(ProjectSerializationContext& context, BlockTree& parent) const;
    void WriteStream(ProjectSerializationContext& context, StreamWriter& writer) const;
};

} // namespace Model::Base
