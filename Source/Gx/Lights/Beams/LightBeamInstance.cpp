/*
 * Follows one live beam and recomputes only what its changes touch. SnapshotBeam compares the new
 * state with the last snapshot and raises flags, UpdateBeamState then renews the geometry and the
 * colour, and MakeRecord packs the result for the shaders, so the three have to run in that order.
 * UpdateBeamState clears the flags of geometry and colour; the others stay raised here for whoever
 * uses them. The colour travels in the record when all apertures share it, and in the aperture
 * image when they differ.
 */
#include "Gx/Lights/Beams/LightBeamInstance.h"

#include "Communication/Base/LaserImage.h"
#include "Core/Types/Angles.h"

#include <utility>

namespace UI::Gx {
namespace {

template <typename Record, typename... Fields>
bool DifferIn(const Record& was, const Record& now, Fields... fields) {
    return (... || (was.*fields != now.*fields));
}

} // namespace

LightBeamInstance::LightBeamInstance(const LightBeam& beam) : Beam(beam), Resolution(IsLaser() ? 1024 : 512) {
    float smallest = 1;
    for (const LightBeam::ApertureConfiguration& aperture : beam.Apertures) {
        const Vector2f center(aperture.CenterX, aperture.CenterY);
        const Vector2f size = LightBeam::ApertureConfiguration{.DimA = aperture.DimA, .DimB = aperture.DimB}.GetExtent(
                                  beam.ApertureType) /
                              beam.ApertureExtent;
        // A centre in the middle of the beam becomes 0.5, and the sizes are fractions of the same
        // extent. Entries keep the order of beam.Apertures, since the texture renderer pairs the
        // two lists by index.
        Apertures.push_back({center / beam.ApertureExtent + Vector2f(0.5f, 0.5f), size});
        smallest = std::min({smallest, size.x, size.y});
    }
    // At either threshold the smallest aperture still gets about 4.5 texels: 0.0175 × 256 and
    // 0.035 × 128. A beam without apertures keeps a smallest size of 1 and so takes 128.
    if (beam.LightKind == LightBeam::LightKinds::Light)
        Resolution = smallest < 0.0175f ? 512 : smallest < 0.035f ? 256 : 128;
}

void LightBeamInstance::SnapshotBeam(LightBeam::State& scratch) {
    using S = LightBeam::State;
    using P = BeamParameters;
    using I = BeamParameters::BeamImage;

    // The new revision is stored as it is compared, so a beam that has not changed costs no more
    // than this.
    if (const std::uint64_t revision = Beam.GetRevision(); std::exchange(SnapshotRevision, revision) == revision)
        return;

    // The cells that have never been written are white, whichever beam used the scratch before.
    std::fill_n(scratch.Parameters.CellColors.begin(), scratch.Parameters.CellColorCount, Vector3f(1, 1, 1));
    Beam.GetState(scratch);

    const P& was = Snapshot.Parameters;
    const P& now = scratch.Parameters;
    const auto state = [&](auto... fields) { return DifferIn(Snapshot, scratch, fields...); };
    const auto parameter = [&](auto... fields) { return DifferIn(was, now, fields...); };
    const auto photometry = [&](auto... fields) {
        return DifferIn(was.WideImage, now.WideImage, fields...) ||
               DifferIn(was.NarrowImage, now.NarrowImage, fields...);
    };

    const bool zoom = state(&S::SpillLighting) || parameter(&P::Zoom);
    const bool images = photometry(&I::Image, &I::SpillImage);
    const bool angles = photometry(&I::BeamAngle, &I::SpillAngle);
    const bool lens = parameter(&P::Iris, &P::Focus, &P::Frost);
    const bool content = state(&S::MultiApertureDetail, &S::LaserSource, &S::LaserSourceStamp);

    // Flags are added to and not replaced, as an earlier change may still await its use.
    Stale.Geometry |=
        zoom || angles || lens || parameter(&P::Transform) || state(&S::ThrowsLight, &S::Origin, &S::Direction, &S::Up);
    Stale.Color |= zoom || angles || images || content || parameter(&P::Intensity) || photometry(&I::Lumen);
    Stale.IntensityImage |= zoom || images || parameter(&P::FilamentAngle);
    Stale.ApertureImage |= images || lens || content || state(&S::VideoSource, &S::VideoSourceStamp) ||
                           parameter(&P::ProjectionValues, &P::SlotFramesAngle, &P::WheelAngles, &P::WheelValuesB,
                                     &P::WheelValuesC, &P::FramingInsertions, &P::FramingAngles, &P::FramingRotation);
    Stale.Record |= state(&S::BeamAtmosphericDetail);
    // Both have to compare before Assign overwrites the old snapshot, to which was refers.
    MarkColorChanges(was, now);
    MarkFrameChanges(was, now);
    Snapshot.Assign(scratch);
}

void LightBeamInstance::MarkColorChanges(const BeamParameters& was, const BeamParameters& now) {
    const std::optional<Vector3f> before = Beam.GetUniformColor(was);
    const std::optional<Vector3f> after = Beam.GetUniformColor(now);
    Stale.Color |= before != after;
    // With a uniform colour the apertures are drawn white, so a change from red to blue leaves the
    // image valid. It goes stale when the beam gains or loses its uniform colour, or when cells
    // change while the colours differ.
    if (!before || !after)
        Stale.ApertureImage |=
            before != after ||
            !std::equal(now.CellColors.begin(), now.CellColors.begin() + now.CellColorCount, was.CellColors.begin());
}

void LightBeamInstance::MarkFrameChanges(const BeamParameters& was, const BeamParameters& now) {
    const auto same = [&](auto frames) {
        return std::ranges::equal(was.*frames, now.*frames, [](const SlotFrame& a, const SlotFrame& b) {
            return a.GoboType == b.GoboType && !a.Differs(b);
        });
    };
    if (was.WheelCrossfades == now.WheelCrossfades && same(&BeamParameters::SlotFrames) &&
        same(&BeamParameters::WheelCurrentFrames) && same(&BeamParameters::WheelNextFrames))
        return;
    Stale.ApertureImage = true;
    Stale.Record |= was.FindGoboFrame() || now.FindGoboFrame();
    // A swap that keeps the frost and the spread also keeps the geometry, and with it the shadow.
    Stale.Geometry |=
        GetBeamFrostAmount(was) != GetBeamFrostAmount(now) || GetBeamSpreadFactor(was) != GetBeamSpreadFactor(now);
}

void LightBeamInstance::UpdateBeamState(bool hidden) {
    // This has to read the two flags before the steps below clear them. The exchange stands first
    // so that the new hidden state is stored in any case.
    Stale.Record |= std::exchange(m_isHidden, hidden) != hidden || Stale.Geometry || Stale.Color;
    if (std::exchange(Stale.Geometry, false)) {
        using BeamImage = BeamParameters::BeamImage;
        const BeamParameters& parameters = Snapshot.Parameters;
        // Frost spreads the image past each side, so the field grows to hold it: at full frost and
        // 128 texels by 1 + 20 / 128 = 1.156.
        const float margin = 1 + 2 * FullFrostTexels * GetBeamFrostAmount(parameters) / Resolution;
        const float angle = AtZoom(parameters, Snapshot.SpillLighting ? &BeamImage::SpillAngle : &BeamImage::BeamAngle);
        Geometry = BeamGeometry({parameters.Transform, Snapshot.Origin, Snapshot.Direction, Snapshot.Up,
                                 angle * GetBeamSpreadFactor(parameters) * margin, Beam.ApertureExtent, Beam.IsCircular,
                                 IsLaser()});
        // UpdateColor looks at whether the view is valid, so a new geometry calls for it, and it
        // has to run second.
        Stale.BodyHash = Stale.Shadow = Stale.Color = true;
    }
    if (std::exchange(Stale.Color, false))
        UpdateColor();
}

void LightBeamInstance::UpdateColor() {
    using enum Model::Base::RenderingSettings::MultiApertureDetails;
    const std::optional<Vector3f> uniform = Beam.GetUniformColor(Snapshot.Parameters);
    Intensity = GetBeamIntensity(Snapshot, Resolution) * (IsLaser() ? 8 : 1);
    UniformColor = uniform.value_or(Vector3f(1, 1, 1));
    m_hasLight = Beam.IsLit(Snapshot.Parameters) && UniformColor.IsFinite() && Geometry.View.IsValid();

    // In automatic detail, 16 square apertures of different colours are merged, while 16 of one
    // colour stay separate. Rings, and beams with 512 apertures or more, are merged whatever the
    // setting.
    const bool mayMerge =
        Snapshot.MultiApertureDetail == Simple || (Snapshot.MultiApertureDetail == Automatic && !uniform);
    IsMerged = Beam.LightKind == LightBeam::LightKinds::Light && (Apertures.size() >= MaximumApertures || HasRings() ||
                                                                  (Apertures.size() > 4 && Beam.IsSquare && mayMerge));
}

std::size_t LightBeamInstance::GetAtmosphericDetail(std::size_t apertureCount) const {
    bool hasPattern = false;
    ForEachShownFrame(Snapshot.Parameters, [&](const SlotFrame& frame, float) {
        hasPattern |= frame.Kind == SlotFrame::Kinds::Gobo && frame.GoboType <= Model::Base::Gobo::Types::AnimationDisc;
    });
    const bool isIntricate = apertureCount > 1 ? !Beam.IsSquare : hasPattern && Snapshot.Parameters.FindGoboFrame();
    const int detail = std::clamp(static_cast<int>(Snapshot.BeamAtmosphericDetail), 0, 5);
    // The clamp and the extra step for intricate light give 0 to 6, the indices of both tables in
    // MakeRecord. A detail of 0 gets no extra step.
    return detail + (detail > 0 && isIntricate);
}

BeamLightRecord LightBeamInstance::MakeRecord(float qualityFactor) const {
    constexpr std::array sampleCounts{1, 3, 5, 9, 19, 64, 128};
    constexpr std::array stepDivisors{4, 4, 4, 3, 2, 1, 1};
    if (!ThrowsLight())
        return {};

    const int apertureCount = IsMerged ? 1 : std::min(Apertures.size(), MaximumApertures);
    const std::size_t detail = GetAtmosphericDetail(apertureCount);
    const int samples = sampleCounts[detail];
    // Low quality caps the samples: 64 become 32 below 0.25 and 3 below 0.15. The cap can exceed a
    // count of 1, so the record takes the smaller of the two.
    const int mostSamples = qualityFactor < 0.15f ? 3 : qualityFactor < 0.25f ? std::max(3, samples / 2) : samples;
    const Matrix4f viewProjection = Geometry.View * Geometry.Projection;
    // Vectors multiply from the left, so the view comes first, then the projection, then the bias.
    // A laser has no intensity image and gets layer -1 for it.
    return {.Candela = UniformColor * Intensity,
            .IsLit = true,
            .Apex = Geometry.Cone.Apex,
            .ConeAngle = Core::Types::ToRadians(Geometry.Angle),
            .LensCenter = Geometry.LensCenter,
            .Length = Geometry.Length,
            .Direction = Geometry.Cone.Direction,
            .ApertureExtent = Beam.ApertureExtent,
            .ViewProjection = viewProjection,
            .TextureMatrix = viewProjection * BeamGeometry::TextureBias(),
            .ShadowMatrix = Geometry.View * Geometry.ShadowProjection * BeamGeometry::TextureBias(),
            .Planes = viewProjection.GetClipPlanes(),
            .Layer = Layer,
            .IntensityLayer = IsLaser() ? -1 : Layer,
            .ApertureCount = apertureCount,
            .HasRoundApertures =
                HasRings() || GetApertureFamily(Beam.ApertureType) == Model::Base::ApertureFamilies::Circular,
            .IsMerged = IsMerged,
            .IsCircular = Beam.IsCircular,
            .SampleCount = std::min(samples, mostSamples),
            .StepDivisor = stepDivisors[detail]};
}

} // namespace UI::Gx
