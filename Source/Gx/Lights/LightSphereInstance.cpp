/*
 * Turns the copied state of a spherical light into its reach, its visibility and its GPU record.
 * The snapshot and the hidden flag feed all three, and changes to either mark what has to be
 * redone.
 */
#include "Gx/Lights/LightSphereInstance.h"

#include "Core/Types/Angles.h"

#include <utility>

namespace UI::Gx {

void LightSphereInstance::SnapshotSphere() {
    const Model::Base::LightSphere::Snapshot previous = std::exchange(m_snapshot, m_sphere->GetParameters());
    const auto& was = previous.Parameters;
    const auto& now = m_snapshot.Parameters;
    // A change of place, size or output resets all stale flags to their initial state. A new
    // colour needs only a new record.
    if (previous.ThrowsLight != m_snapshot.ThrowsLight || was.Transform != now.Transform || was.Lumen != now.Lumen ||
        was.Radius != now.Radius)
        Stale = {};
    Stale.Record |= was.Color != now.Color;
}

void LightSphereInstance::SetHidden(bool hidden) {
    Stale.Record |= std::exchange(m_isHidden, hidden) != hidden;
}

bool LightSphereInstance::IsVisible() const {
    // Weighs the colour into one brightness. Below 0.5 lux at the surface the sphere counts as
    // dark.
    const float lux = Dot(m_snapshot.Parameters.Color, {0.2722f, 0.6741f, 0.0537f}) * GetSurfaceLux();
    return !m_isHidden && m_snapshot.ThrowsLight && std::isfinite(lux) && lux >= 0.5f &&
           GetInfluence().Center.IsFinite();
}

ShadowScene::Bounds LightSphereInstance::GetInfluence() const {
    // Light falls with the square of the distance, so this finds where 0.1 lux remains, measured
    // from the surface: 10 lux gives a reach of 9 radii.
    const float excess = std::max(GetSurfaceLux() / 0.1f, 1.0f);
    return {m_snapshot.Parameters.Transform.GetTranslation(), m_snapshot.Parameters.Radius * (std::sqrt(excess) - 1)};
}

SphereLightRecord LightSphereInstance::MakeRecord() const {
    if (!IsVisible())
        return {};
    const auto [center, reach] = GetInfluence();
    return {m_snapshot.Parameters.Color * GetSurfaceLux(),
            true,
            center,
            m_snapshot.Parameters.Radius,
            reach,
            reach / 2,
            reach / 2,
            Layer};
}

float LightSphereInstance::GetSurfaceLux() const {
    const float radius = m_snapshot.Parameters.Radius;
    return radius > 0 ? m_snapshot.Parameters.Lumen / (4 * Core::Types::Pi * radius * radius) : 0;
}

} // namespace UI::Gx
