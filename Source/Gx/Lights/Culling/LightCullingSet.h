#pragma once

#include "Core/Types/Composite/Vector2f.h"
#include "Gx/Device/DeviceBuffer.h"
#include "Gx/Device/Texture.h"
#include "Gx/Lights/Culling/LightTileGrid.h"

namespace UI::Gx {

class CommandRecorder;
class Renderer;

enum class LightSetKinds { Beams = 0, Spheres = 1 };

/// The part of its beam's image that an aperture takes, as texture coordinates.
struct ApertureArea {
    Vector2f Center;
    Vector2f Size;
};

using ApertureLayout = std::vector<ApertureArea>;

struct LightCullingSetDescription {
    LightSetKinds Kind = LightSetKinds::Beams;
    int MemberCount = 0;     ///< From 1 to `LightTileLists::MaximumLights`.
    int ApertureMaximum = 0; ///< Of one beam.

    // One layer for each member. Any may be null.
    Ref<Texture> IntensityArray;
    Ref<Texture> ImageArray;
    Ref<Texture> ShadowMapArray;
};

/// The lights of one set as the shaders see them: their records, their textures and their tile lists.
/// Needs the render lock.
class LightCullingSet {
public:
    LightCullingSet(Renderer& renderer, LightCullingSetDescription description);

    const LightCullingSetDescription& Description() const { return m_description; }

    void SetLight(int index, const BeamLightRecord& record);
    void SetSphereLight(int index, const SphereLightRecord& record);
    const BeamLightRecord& GetLight(int index) const { return m_beams[index]; }
    const SphereLightRecord& GetSphereLight(int index) const { return m_spheres[index]; }

    /// Apertures beyond the maximum are left out.
    void SetLightTiles(int index, const ApertureLayout& layout);

    /// Gives the following draws what "Lights/BeamSet.glsl" or "Lights/SphereSet.glsl" declares, with tile lists for
    /// the recorder's view. They are kept until the lights or the view change.
    void Bind(CommandRecorder& recorder);

    /// The passes that loop over a pixel's lights, for `EstimateWork`.
    enum class Passes { Shading, Haze };

    /// The pixels of a viewport, within an area, in whose tiles the set's lights may be, by the tile lists of the last
    /// `Bind`, in areas that do not overlap; elsewhere a pass over the set adds nothing.
    std::vector<Support::PixelRectangle> GetReach(const Support::PixelRectangle& viewport,
                                                  const Support::PixelRectangle& within) const {
        return m_lists.GetReach(viewport, within);
    }

    /// An estimate of what a pass over the set costs in an area of a viewport, by the tile lists of the last `Bind`:
    /// for each pixel, one for each light that its tile lists, and in the haze one for each of the light's samples.
    double EstimateWork(Passes pass, const Support::PixelRectangle& viewport,
                        const Support::PixelRectangle& area) const;

    /// How often the tile lists have been built.
    std::uint64_t BuildCount() const { return m_buildCount; }

private:
    template <typename Record>
    void Build(CommandRecorder& recorder, const std::vector<Record>& records);

    Renderer& m_renderer;
    LightCullingSetDescription m_description;
    std::vector<BeamLightRecord> m_beams;
    std::vector<SphereLightRecord> m_spheres;

    Ref<DeviceBuffer> m_recordBuffer;
    Ref<DeviceBuffer> m_headerBuffer;
    Ref<DeviceBuffer> m_indexBuffer;
    Ref<DeviceBuffer> m_apertureBuffer;

    LightTileLists m_lists;
    std::array<float, LightTileLists::Columns * LightTileLists::Rows> m_tileSamples{}; ///< Of the lights listed there.
    bool m_isBuilt = false;
    Matrix4f m_builtView;
    Matrix4f m_builtProjection;
    std::uint64_t m_buildCount = 0;
};

} // namespace UI::Gx
