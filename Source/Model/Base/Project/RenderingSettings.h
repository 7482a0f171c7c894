#pragma once

#include "Model/Base/Project/ProjectItem.h"

namespace Model::Base {

/// A project's picture quality. The four enumerations are clamped when they are read. The two sizes are kept as they
/// were stored, so whoever sizes a texture by them bounds them first.
class RenderingSettings final : public ProjectItem {
public:
    enum class MultiApertureDetails : std::int32_t { Realistic = 0, Automatic = 1, Simple = 2 };
    enum class AtmosphericResolutions : std::int32_t { High = 0, Medium = 1, Low = 2, VeryLow = 3 };
    enum class BeamAtmosphericDetails : std::int32_t {
        Minimal = 0,
        VeryLow = 1,
        Low = 2,
        Medium = 3,
        High = 4,
        Ultra = 5
    };
    enum class FillLightingDetails : std::int32_t { VeryLow = 0, Low = 1, Medium = 2, High = 3, Ultra = 4 };

    static constexpr std::uint32_t NoResolutionLimit = 0xFFFFFFFF;

    static constexpr NodeKind Kind = 0x3E0000;
    static constexpr PropertyId MultiApertureDetailId = 0x3E0001;
    static constexpr PropertyId ResolutionScalingId = 0x3E0002;
    static constexpr PropertyId ResolutionLimitId = 0x3E0003;
    static constexpr PropertyId AtmosphericResolutionId = 0x3E0004;
    static constexpr PropertyId BeamAtmosphericDetailId = 0x3E0005;
    static constexpr PropertyId BeamShadowResolutionId = 0x3E0006;
    static constexpr PropertyId SpillLightingId = 0x3E0007;
    static constexpr PropertyId FrostedTransparentsId = 0x3E0008;
    static constexpr PropertyId AmbientOcclusionId = 0x3E0009;
    static constexpr PropertyId AnimationSpeedId = 0x3E000A;
    static constexpr PropertyId AutomaticQualityId = 0x3E000B;
    static constexpr PropertyId AntiAliasingId = 0x3E000C;
    static constexpr PropertyId FillLightingDetailId = 0x3E000D;

    explicit RenderingSettings(Project* project) : ProjectItem(project, Kind) {}

    DocumentProperty<MultiApertureDetails> MultiApertureDetail{*this, MultiApertureDetailId,
                                                               MultiApertureDetails::Automatic};

    /// Lets a view trade quality for its frame rate.
    DocumentProperty<bool> AutomaticQuality{*this, AutomaticQualityId, false};

    /// Only carried from file to file.
    DocumentProperty<float> ResolutionScaling{*this, ResolutionScalingId, 1.0f};

    /// The greatest height that a view renders at, in lines.
    DocumentProperty<std::uint32_t> ResolutionLimit{*this, ResolutionLimitId, 900};

    DocumentProperty<AtmosphericResolutions> AtmosphericResolution{*this, AtmosphericResolutionId,
                                                                   AtmosphericResolutions::Medium};
    DocumentProperty<BeamAtmosphericDetails> BeamAtmosphericDetail{*this, BeamAtmosphericDetailId,
                                                                   BeamAtmosphericDetails::Medium};

    /// The side of a beam's shadow map, in texels.
    DocumentProperty<std::uint32_t> BeamShadowResolution{*this, BeamShadowResolutionId, 128};

    DocumentProperty<bool> SpillLighting{*this, SpillLightingId, true};
    DocumentProperty<bool> FrostedTransparents{*this, FrostedTransparentsId, true};
    DocumentProperty<bool> AmbientOcclusion{*this, AmbientOcclusionId, true};
    DocumentProperty<bool> AntiAliasing{*this, AntiAliasingId, true};

    /// The views' animation clock runs at three times this rate.
    DocumentProperty<float> AnimationSpeed{*this, AnimationSpeedId, 0.25f};

    DocumentProperty<FillLightingDetails> FillLightingDetail{*this, FillLightingDetailId, FillLightingDetails::Medium};

    /// The stream form has no project-item part.
    void ReadStream(StreamingContext& context, StreamReader& reader);
    void WriteStream(StreamingContext& context, StreamWriter& writer) const;

    /// The tree form is a few keys of the project's own element, of which only one is written.
    void ReadProjectKeys(StreamingContext& context, const BlockTree& projectElement);
    void WriteProjectKeys(StreamingContext& context, BlockTree& projectElement) const;

private:
    void ShiftOldBeamDetail();
    void ClampEnumerations();
};

} // namespace Model::Base
