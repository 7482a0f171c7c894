#pragma once

#include "Gx/Lights/Culling/LightCullingSet.h"

#include <memory>

namespace UI::Gx {

class LightBeamInstance;
class LightSphereInstance;

/// Lights of one sort that share their texture arrays and are shaded in one draw. It is never empty.
/// Needs the render lock.
class LightSet {
public:
    /// What lights must have in common to share a set.
    struct Sort {
        LightSetKinds Kind = LightSetKinds::Beams;
        int Resolution = 0; ///< Of the beams' images.
        int SourceKind = 0; ///< The beams' `LightKind`.
        int ApertureClass = 0;

        bool operator==(const Sort&) const = default;
    };

    /// From 0 for a single aperture to 4 for more than 63.
    static int GetApertureClass(std::size_t apertureCount);

    explicit LightSet(const Sort& sort) : m_sort(sort) {}

    const Sort& GetSort() const { return m_sort; }
    bool HoldsSpheres() const { return m_sort.Kind == LightSetKinds::Spheres; }
    bool HoldsLasers() const;

    /// The most apertures that one of the beams may have: 1, 7, 19, 63 or 512.
    int GetApertureMaximum() const;

    /// Whether any member throws light into the view of the last update.
    bool IsLit() const;

    /// Whether each beam that throws light has several apertures, each with a cone of its own, as of the last update.
    bool SeparatesAllApertures() const;

    /// Gives the following draws what "Lights/BeamSet.glsl" or "Lights/SphereSet.glsl" declares, with tile lists for
    /// the recorder's view. It takes the storage slots 0 to 3 and the texture slots 10 to 12. Only for a lit set.
    void Bind(CommandRecorder& recorder) const { m_lights->Bind(recorder); }

    // In the order of joining, which is also that of their layers.
    const std::vector<LightBeamInstance*>& Beams() const { return m_beams; }
    const std::vector<LightSphereInstance*>& Spheres() const { return m_spheres; }
    int GetMemberCount() const { return static_cast<int>(m_beams.size() + m_spheres.size()); }

    // A change of the members releases the resources.
    void Add(LightBeamInstance& beam);
    void Add(LightSphereInstance& sphere);
    void Remove(LightBeamInstance& beam);
    void Remove(LightSphereInstance& sphere);

    bool IsReady() const { return m_lights != nullptr; }

    /// Makes the textures and deals out their layers. Every member then has all of its work to do again.
    void CreateResources(Renderer& renderer, int shadowResolution);
    void ReleaseResources() { m_lights.reset(); }

    // Only for a set that is ready.
    LightCullingSet& GetCullingSet() const { return *m_lights; }
    const Texture* GetIntensityArray() const { return m_lights->Description().IntensityArray.Get(); }
    const Texture* GetImageArray() const { return m_lights->Description().ImageArray.Get(); }
    const Texture* GetShadowMapArray() const { return m_lights->Description().ShadowMapArray.Get(); }

private:
    Sort m_sort;
    std::vector<LightBeamInstance*> m_beams;
    std::vector<LightSphereInstance*> m_spheres;
    std::unique_ptr<LightCullingSet> m_lights;
};

} // namespace UI::Gx
