#pragma once

#include "Gx/Lights/Beams/BeamGeometry.h"
#include "Gx/Lights/Beams/BeamOptics.h"
#include "Gx/Lights/Culling/LightCullingSet.h"

namespace UI::Gx {

class LightSet;

/// What the renderer keeps of one beam: a snapshot of its live state, and what follows from that.
class LightBeamInstance {
public:
    static constexpr std::size_t MaximumApertures = 512;

    /// The results that a change has made stale.
    struct Staleness {
        bool Geometry = true;
        bool Color = true;
        bool Record = true;
        bool BodyHash = true;
        bool Shadow = true;
        bool IntensityImage = true;
        bool ApertureImage = true;
    };

    explicit LightBeamInstance(const LightBeam& beam);

    /// Copies the live state, through `scratch`, and marks what it has made stale.
    void SnapshotBeam(LightBeam::State& scratch);

    /// Renews the geometry and the colour where they are stale.
    void UpdateBeamState(bool hidden);

    /// Of a beam that throws no light, it is all zeros.
    BeamLightRecord MakeRecord(float qualityFactor) const;

    bool IsLaser() const { return Beam.LightKind == LightBeam::LightKinds::Laser; }
    bool HasRings() const { return GetApertureFamily(Beam.ApertureType) == Model::Base::ApertureFamilies::RingSector; }

    /// Whether the lens glows, and whether the beam also lights the scene.
    bool Glows() const { return !m_isHidden && m_hasLight; }
    bool ThrowsLight() const { return Glows() && Snapshot.ThrowsLight; }

    const LightBeam& Beam;
    ApertureLayout Apertures;
    int Resolution; ///< Of the aperture image.

    // Given by the set.
    LightSet* Set = nullptr;
    int Layer = -1;
    Ref<Texture> SeparateImage; ///< The single apertures, while the set's image shows them merged.

    LightBeam::State Snapshot;
    std::uint64_t SnapshotRevision = 0; ///< The beam's, when the snapshot was taken.
    Staleness Stale;
    BeamGeometry Geometry;
    std::uint32_t BodyHash = 0; ///< Of the casters in the shadow map, or 0 while unknown.
    float Intensity = 0;        ///< Candela.
    Vector3f UniformColor;      ///< White when the apertures differ, whose colours are then in the image.
    bool IsMerged = false;

private:
    void MarkColorChanges(const BeamParameters& was, const BeamParameters& now);
    void MarkFrameChanges(const BeamParameters& was, const BeamParameters& now);
    void UpdateColor();
    std::size_t GetAtmosphericDetail(std::size_t apertureCount) const;

    bool m_isHidden = false;
    bool m_hasLight = false;
};

} // namespace UI::Gx
