/*
 * Loads and saves the quality settings in two forms: a stream of values without names, and a few
 * named keys. In the stream a value is known only by its position, so `ReadStream` and
 * `WriteStream` have to list the settings in the same order. Both readers bring old beam detail
 * numbers up to date and then clamp the enumerations.
 */
#include "Model/Base/Project/RenderingSettings.h"

#include <algorithm>

namespace Model::Base {

namespace {

/// It also brought the "minimal" beam detail, which moved the others up by one.
constexpr FileVersion FirstWithAutomaticQuality = 220000004;
// Each mark serves both the reader and the writer of its setting. Version 230000005, for example,
// is past this one but before those of anti-aliasing and fill lighting.
constexpr FileVersion FirstWithAmbientOcclusion = 230000002;
constexpr FileVersion FirstWithAntiAliasing = 230000011;
constexpr FileVersion FirstWithFillLighting = 230000019;
// The latest mark, yet its value comes fourth in the stream: the order there does not follow the
// versions.
constexpr FileVersion FirstWithResolutionLimit = 240000017;

// `Enumeration()` is the value 0, the first enumerator of each type used here. With `Simple` (2)
// as the last, a stored 7 becomes 2 and a stored -1 becomes 0.
template <typename Enumeration>
void ClampSetting(DocumentProperty<Enumeration>& setting, Enumeration last) {
    setting.Store(std::clamp(setting.Get(), Enumeration(), last));
}

} // namespace

void RenderingSettings::ReadStream(StreamingContext& context, StreamReader& reader) {
    MultiApertureDetail.Load(reader);
    AutomaticQuality.LoadSince(FirstWithAutomaticQuality, context, reader);
    ResolutionScaling.LoadSince(FirstWithAutomaticQuality, context, reader);
    ResolutionLimit.LoadSince(FirstWithResolutionLimit, context, reader);
    LoadAll(reader, AtmosphericResolution, BeamAtmosphericDetail, BeamShadowResolution, SpillLighting,
            FrostedTransparents);
    AmbientOcclusion.LoadSince(FirstWithAmbientOcclusion, context, reader);
    AntiAliasing.LoadSince(FirstWithAntiAliasing, context, reader);
    FillLightingDetail.LoadSince(FirstWithFillLighting, context, reader);
    AnimationSpeed.Load(reader);

    if (context.Version() < FirstWithAutomaticQuality)
        ShiftOldBeamDetail();
    ClampEnumerations();
}

void RenderingSettings::WriteStream(StreamingContext& context, StreamWriter& writer) const {
    SaveAll(writer, MultiApertureDetail, AutomaticQuality, ResolutionScaling);
    ResolutionLimit.SaveSince(FirstWithResolutionLimit, context, writer);
    SaveAll(writer, AtmosphericResolution, BeamAtmosphericDetail, BeamShadowResolution, SpillLighting,
            FrostedTransparents);
    AmbientOcclusion.SaveSince(FirstWithAmbientOcclusion, context, writer);
    AntiAliasing.SaveSince(FirstWithAntiAliasing, context, writer);
    FillLightingDetail.SaveSince(FirstWithFillLighting, context, writer);
    AnimationSpeed.Save(writer);
}

void RenderingSettings::ReadProjectKeys(StreamingContext& context, const BlockTree& projectElement) {
    MultiApertureDetail.Load(context, projectElement, "MultiApertureDetail");
    AtmosphericResolution.Load(context, projectElement, "AtmosphericResolution");
    // Shifts only a value that was loaded. The default, `Medium`, is already in the new numbering
    // and would turn into `High`.
    if (BeamAtmosphericDetail.Load(context, projectElement, "BeamAtmosphericDetail"))
        ShiftOldBeamDetail();
    BeamShadowResolution.Load(context, projectElement, "BeamShadowResolution");
    ClampEnumerations();
}

void RenderingSettings::WriteProjectKeys(StreamingContext& context, BlockTree& projectElement) const {
    MultiApertureDetail.Save(context, projectElement, "MultiApertureDetail");
}

void RenderingSettings::ShiftOldBeamDetail() {
    // An old 0 to 4 becomes 1 to 5. A number that is already 5 or more is left for the clamp, so
    // the addition cannot overflow.
    if (const auto detail = BeamAtmosphericDetail.Get(); detail < BeamAtmosphericDetails::Ultra)
        BeamAtmosphericDetail.Store(BeamAtmosphericDetails{static_cast<std::int32_t>(detail) + 1});
}

// Each bound is the last enumerator of its type, so an enumerator added at the end has to be
// entered here too, or it is clamped away on reading.
void RenderingSettings::ClampEnumerations() {
    ClampSetting(MultiApertureDetail, MultiApertureDetails::Simple);
    ClampSetting(AtmosphericResolution, AtmosphericResolutions::VeryLow);
    ClampSetting(BeamAtmosphericDetail, BeamAtmosphericDetails::Ultra);
    ClampSetting(FillLightingDetail, FillLightingDetails::Ultra);
}

} // namespace Model::Base
