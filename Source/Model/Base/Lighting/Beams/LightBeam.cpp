/*
 * Holds one light beam's aperture geometry and its changing state. The constructor derives area,
 * extent and shape flags from the apertures once, so that readers needn't recompute them. The
 * state is guarded by one lock: getters copy it out, while SetParameters and SetMediaSources
 * change it and raise the revision within the same locked section. The colour queries work on a
 * parameter copy supplied by the caller and take no lock.
 */
#include "Model/Base/Lighting/Beams/LightBeam.h"

#include "Communication/Base/LaserImage.h"
#include "Core/Imaging/Image.h"
#include "Core/Types/Angles.h"

#include <algorithm>

namespace Model::Base {

namespace {

using BeamApertures = std::span<const LightBeam::ApertureConfiguration>;

float SumApertureAreas(ApertureTypes type, BeamApertures apertures) {
    float sum = 0;
    for (const auto& aperture : apertures)
        sum += aperture.GetApertureArea(type);
    return sum;
}

// Each extent is centred on the beam's axis, so the larger width and the larger height together
// enclose all apertures. Without apertures the result is zero.
Vector2f GetJointExtent(ApertureTypes type, BeamApertures apertures) {
    Vector2f joint{};
    for (const auto& aperture : apertures) {
        const Vector2f extent = aperture.GetExtent(type);
        joint = {std::max(joint.x, extent.x), std::max(joint.y, extent.y)};
    }
    return joint;
}

float GetLongerSide(Vector2f extent) {
    return std::max(extent.x, extent.y);
}

// The ratio is taken against the height, so the tolerance isn't symmetric: 1.17 by 1 fails, but 1
// by 1.17 passes with a ratio of 0.855. A zero height is never square.
bool IsNearlySquare(Vector2f extent) {
    return extent.y != 0 && std::abs(1 - extent.x / extent.y) < 0.15f;
}

// Reads `DimA` as a diameter, so it suits circular apertures only. Four discs of 0.1 at (±0.1,
// ±0.1) have a joint extent of 0.3, but reach 0.141 + 0.05 = 0.191 from the axis, beyond 0.152,
// and so fail.
bool LieInCircle(BeamApertures apertures, float diameter) {
    constexpr float Tolerance = 1.015f;
    return std::ranges::all_of(apertures, [&](const auto& aperture) {
        return std::hypot(aperture.CenterX, aperture.CenterY) + aperture.DimA / 2 <= diameter * 0.5f * Tolerance;
    });
}

} // namespace

// The box is centred on the beam's axis, not on the aperture, so the offset counts twice. A disc
// of 0.1 at CenterX 0.2 is 0.5 wide. A ring sector counts as its whole outer circle.
Vector2f LightBeam::ApertureConfiguration::GetExtent(ApertureTypes type) const {
    const auto around = [&](float width, float height) {
        return Vector2f{2 * std::abs(CenterX) + width, 2 * std::abs(CenterY) + height};
    };
    switch (GetApertureFamily(type)) {
    case ApertureFamilies::Circular: return around(DimA, DimA);
    case ApertureFamilies::Rectangular: return around(DimA, DimB);
    case ApertureFamilies::RingSector: return around(DimB, DimB);
    default: return {};
    }
}

float LightBeam::ApertureConfiguration::GetApertureArea(ApertureTypes type) const {
    const auto disc = [](float diameter) { return Core::Types::Pi * diameter * diameter / 4; };
    switch (GetApertureFamily(type)) {
    case ApertureFamilies::Circular: return disc(DimA);
    case ApertureFamilies::Rectangular: return DimA * DimB;
    // `DimC` and `DimD` bound the sector in degrees, and a span above 360 counts as a full ring.
    // From 0 to 90 degrees, a quarter of the area between the two circles remains.
    case ApertureFamilies::RingSector: return std::min(DimD - DimC, 360.0f) / 360 * (disc(DimB) - disc(DimA));
    default: return 0;
    }
}

// Copies member by member, so a new member of the state has to be added here or GetState will miss
// it.
void LightBeam::State::Assign(const State& other) {
    MultiApertureDetail = other.MultiApertureDetail;
    BeamAtmosphericDetail = other.BeamAtmosphericDetail;
    SpillLighting = other.SpillLighting;
    ThrowsLight = other.ThrowsLight;
    Origin = other.Origin;
    Direction = other.Direction;
    Up = other.Up;
    VideoSource = other.VideoSource;
    VideoSourceStamp = other.VideoSourceStamp;
    LaserSource = other.LaserSource;
    LaserSourceStamp = other.LaserSourceStamp;
    Parameters.Assign(other.Parameters);
}

// The derived members read the stored `Apertures`, as the parameter has been moved from. Members
// are initialized in the order of their declaration, so `ApertureType`, `Apertures` and
// `ApertureExtent` must be declared ahead of those that use them. The lambda for `IsMultiCell`
// isn't called on an empty list, so `front()` is not reached then.
LightBeam::LightBeam(ApertureTypes apertureType, std::vector<ApertureConfiguration> apertures, LightKinds lightKind,
                     float videoAspect, bool throwsLight)
    : ApertureType(apertureType),
      Apertures(std::move(apertures)),
      LightKind(lightKind),
      VideoAspect(videoAspect),
      TotalApertureArea(SumApertureAreas(ApertureType, Apertures)),
      ApertureExtent(GetLongerSide(GetJointExtent(ApertureType, Apertures))),
      IsSquare(IsNearlySquare(GetJointExtent(ApertureType, Apertures))),
      IsCircular(GetApertureFamily(ApertureType) == ApertureFamilies::Circular &&
                 LieInCircle(Apertures, ApertureExtent)),
      IsMultiCell(std::ranges::any_of(Apertures,
                                      [&](const auto& aperture) { return aperture.Cell != Apertures.front().Cell; })) {
    m_state.ThrowsLight = throwsLight;
}

void LightBeam::GetState(State& copy) const {
    const std::scoped_lock lock(m_lock);
    copy.Assign(m_state);
}

void LightBeam::GetParameters(LightBeamRealTimeParameters& copy) const {
    const std::scoped_lock lock(m_lock);
    copy.Assign(m_state.Parameters);
}

void LightBeam::SetParameters(const LightBeamRealTimeParameters& parameters,
                              LightBeamRealTimeParameters::FieldSet fields) {
    const std::scoped_lock lock(m_lock);
    m_state.Parameters.Assign(parameters, fields);
    ++m_revision;
}

Vector3f LightBeam::GetOrigin() const {
    const std::scoped_lock lock(m_lock);
    return m_state.Origin;
}

// The stamps are taken before the moves, which would leave nothing to read them from. A null
// source gets stamp 0, and a laser's stamp is its scan rate.
void LightBeam::SetMediaSources(Ref<Image> video, Ref<Communication::Base::LaserImage> laser) {
    const std::scoped_lock lock(m_lock);
    m_state.VideoSourceStamp = video ? video->Revision() : 0;
    m_state.LaserSourceStamp = laser ? laser->GetScanRate() : 0;
    m_state.VideoSource = std::move(video);
    m_state.LaserSource = std::move(laser);
    ++m_revision;
}

bool LightBeam::IsLit(const LightBeamRealTimeParameters& parameters) const {
    return std::ranges::any_of(
        Apertures, [&](const auto& aperture) { return parameters.GetCellColor(aperture.Cell) != Vector3f(); });
}

// Cells are compared exactly. Without apertures the default colour is returned, not an empty
// result; only differing cells give that.
std::optional<Vector3f> LightBeam::GetUniformColor(const LightBeamRealTimeParameters& parameters) const {
    const Vector3f color = Apertures.empty() ? Vector3f() : parameters.GetCellColor(Apertures.front().Cell);
    const auto matches = [&](const auto& aperture) { return parameters.GetCellColor(aperture.Cell) == color; };
    return std::ranges::all_of(Apertures, matches) ? std::optional(color) : std::nullopt;
}

} // namespace Model::Base
