#pragma once

#include "Gx/Lights/Fill/FillLightingRenderer.h"
#include "Gx/Lights/LightSet.h"

#include <list>
#include <optional>

namespace Model::Base {
class LightingFixture;
class LightingShape;
class RenderingSettings;
} // namespace Model::Base

namespace UI::Gx {

class AtmosphericLight;
class ChangedCasters;
class LightBeamTextureRenderer;
class LightSourceInstance;
class ShadowMapRenderer;
class ShadowScene;
class TextureCache;
struct RenderingContext;

/// All that the renderer keeps about the lights of a project. A lit frame calls `CopyRealTimeState`, `SetSetCapacity`
/// and `Update`, and then shades with each of `GetLitSets`. An update redoes only the work whose inputs have changed.
///
/// It needs the render lock and the document read lock. Lights leave under the document write lock alone.
class LightSources {
public:
    /// Of the extension on a lighting fixture or a lighting shape.
    static constexpr std::uint32_t ExtensionKind = 5;

    static constexpr int DefaultSetCapacity = LightTileLists::MaximumLights;

    /// What the last update recorded.
    struct Statistics {
        int Shadows = 0;
        int IntensityImages = 0;
        int ApertureImages = 0;
        int Records = 0;
        int CommandBuffers = 0; ///< That held shadows or images.

        bool operator==(const Statistics&) const = default;
    };

    /// All three must outlive the light sources.
    LightSources(RenderResources& resources, TextureCache& textures, ShadowScene& scene);
    ~LightSources();

    // For an object that lacks the extension. The light leaves by itself with the object.
    void AddLightingFixture(Model::Base::LightingFixture& fixture);
    void AddLightingShape(Model::Base::LightingShape& shape);

    /// Has every light check its casters at the next update, as after a change of the live filter set. Casters that
    /// the scene reports as changed need no such call. Any thread may make it.
    void ForceUpdate() { m_forceUpdate = true; }

    /// Copies the live state of all lights. Under the real-time manager's list lock, they are all of one moment.
    void CopyRealTimeState();

    /// The most beams in a set. A change rebuilds all sets.
    void SetSetCapacity(int capacity);

    /// Brings the records, shadows, images and fill light up to date, and submits that work.
    void Update(const RenderingContext& context, const Model::Base::RenderingSettings& settings,
                float fillLightingFactor);

    /// As of the last update.
    std::span<const LightSet* const> GetLitSets() const { return m_litSets; }
    bool HasLitInstances() const { return !m_litSets.empty(); }
    bool HasLitLasers() const;

    const FillLightingRenderer& GetFillLighting() const { return m_fillLighting; }

    /// Draws the light of a set in haze, for which the caller has set the view, the atmosphere, its textures and the
    /// blend. It takes `LaserFade`, `HasTransparentBodies` and `TickCount` from the context.
    void RenderVolumetricLighting(CommandRecorder& recorder, const AtmosphericLight& atmosphere, const LightSet& set,
                                  const RenderingContext& context);

    /// Adds the glow of every lit lens, in cd/m², tested against the depth. The caller has set the view.
    void RenderApertureEmission(CommandRecorder& recorder, const RenderingContext& context) const;

    /// Lit or not.
    std::vector<const LightSet*> GetSets() const;
    const Statistics& GetStatistics() const { return m_statistics; }

private:
    friend class LightSourceInstance;

    struct LightGroup {
        LightSet::Sort Sort;
        int Capacity;
        std::list<LightSet> Sets;
    };

    /// What all lights share during one update.
    struct Frame;

    LightSourceInstance& AddInstance(std::unique_ptr<LightSourceInstance> instance);
    void RemoveInstance(LightSourceInstance& instance);
    void PlaceInSets(LightSourceInstance& instance);
    LightSet& FindSet(const LightSet::Sort& sort, int capacity);
    LightSet& FindBeamSet(const LightBeamInstance& beam);
    LightSet& FindSphereSet();
    void DropIfEmpty(const LightSet& set);

    void PrepareSets(int shadowResolution);
    bool UpdateBeam(LightBeamInstance& beam, Frame& frame, bool hidden);
    bool UpdateSphere(LightSphereInstance& sphere, Frame& frame, bool hidden);

    RenderResources& m_resources;
    ShadowScene& m_scene;
    std::unique_ptr<LightBeamTextureRenderer> m_beamTextures;
    std::unique_ptr<ShadowMapRenderer> m_shadowMaps;
    FillLightingRenderer m_fillLighting;

    std::list<LightGroup> m_groups;
    std::list<std::unique_ptr<LightSourceInstance>> m_instances;
    std::vector<const LightSet*> m_litSets;
    std::vector<const LightSourceInstance*> m_fixtures;

    int m_setCapacity = DefaultSetCapacity;
    int m_shadowResolution = 0;
    float m_qualityFactor = 1;
    std::atomic<bool> m_forceUpdate = true;
    bool m_isForcedFrame = false; ///< Taken from `m_forceUpdate` before the copy that the frame shows.
    Statistics m_statistics;
};

} // namespace UI::Gx
