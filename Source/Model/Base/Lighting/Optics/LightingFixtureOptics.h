#pragma once

#include "Model/Base/Lighting/Optics/IesData.h"
#include "Model/Base/Project/ProjectItem.h"

#include <memory>

namespace Model::Base {

/// One lens or zoom that a light source can be fitted with, described at the two ends of its range; a fixed lens has
/// equal ends. Angles are full field angles in degrees. It does not change once its fixture is complete.
class LightingFixtureOptics final : public ProjectItem {
public:
    static constexpr NodeKind Kind = 0x350000;

    explicit LightingFixtureOptics(Project* project) : ProjectItem(project, Kind) {}

    String Name = String::Empty;
    bool HasDistinctName = false; ///< The name alone tells it from the other optics of its light source. Not stored.
    float Rating = 0;             ///< Watts.

    float MinFieldHorizontalAngle = 0;
    float MinFieldVerticalAngle = 0;
    float MinFieldLumen = 0;
    Ref<IesData> MinFieldIesData; ///< May be null.

    float MaxFieldHorizontalAngle = 0;
    float MaxFieldVerticalAngle = 0;
    float MaxFieldLumen = 0;
    Ref<IesData> MaxFieldIesData; ///< May be null.

    Uuid LibraryIdentifier;

    /// The copy shares the photometric data.
    std::unique_ptr<LightingFixtureOptics> Clone(Project* project) const;

    float GetMinFieldAngle() const { return (MinFieldHorizontalAngle + MinFieldVerticalAngle) * 0.5f; }
    float GetMaxFieldAngle() const { return (MaxFieldHorizontalAngle + MaxFieldVerticalAngle) * 0.5f; }

    /// Whether the beam is oval and cannot zoom.
    bool IsFixedAsymmetric() const;

    /// The field or its range, as angles or as a projector's throw ratio.
    String GetFieldAngleText(bool asThrowRatio) const;

    /// The text by which lists and labels show the optics. `iesText` is added when it has photometric data.
    String GetDescription(bool asThrowRatio, bool withLumen = false, const String& iesText = {}) const;

    /// Both give null after an error, and the first also for an element of another name.
    static std::unique_ptr<LightingFixtureOptics> ReadBlockTree(StreamingContext& context, const BlockTree& element,
                                                                Project* project);
    static std::unique_ptr<LightingFixtureOptics> ReadStream(StreamingContext& context, StreamReader& reader,
                                                             Project* project);

    /// The element holds only the mean angle of each end.
    BlockTree* WriteBlockTree(StreamingContext& context, BlockTree& parent) const;
    void WriteStream(StreamingContext& context, StreamWriter& writer) const;
};

} // namespace Model::Base
