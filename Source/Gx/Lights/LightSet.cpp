/*
 * Keeps lights of one sort together with the texture arrays they share, in which each member has
 * one layer. The size of the arrays and the layer numbers follow from the membership, so each
 * `Add` or `Remove` drops the resources, and `CreateResources` must run before the set can be
 * drawn again. The members are held by plain pointers and are not owned here.
 */
#include "Gx/Lights/LightSet.h"

#include "Gx/Device/Renderer.h"
#include "Gx/Lights/Beams/LightBeamInstance.h"
#include "Gx/Lights/LightSphereInstance.h"

#include <bit>

namespace UI::Gx {
namespace {

// Must stay in ascending order for the binary search.
constexpr std::array<std::size_t, 5> ApertureMaxima{1, 7, 19, 63, 512};

} // namespace

int LightSet::GetApertureClass(std::size_t apertureCount) {
    // Finds the first maximum that is large enough: 7 apertures give class 1, and 8 give class 2
    // with room for 19. The last entry is left out of the search, so all counts above 63 end in
    // class 4.
    return apertureCount == 0 ? 1
                              : std::lower_bound(ApertureMaxima.begin(), ApertureMaxima.end() - 1, apertureCount) -
                                    ApertureMaxima.begin();
}

bool LightSet::HoldsLasers() const {
    return m_sort.SourceKind == static_cast<int>(LightBeam::LightKinds::Laser);
}

int LightSet::GetApertureMaximum() const {
    return HoldsSpheres() ? 0 : ApertureMaxima[m_sort.ApertureClass];
}

bool LightSet::IsLit() const {
    // Testing readiness first makes a set without resources count as unlit, and `Bind` relies on
    // those resources.
    return IsReady() && (std::ranges::any_of(m_beams, &LightBeamInstance::ThrowsLight) ||
                         std::ranges::any_of(m_spheres, &LightSphereInstance::IsVisible));
}

bool LightSet::SeparatesAllApertures() const {
    // Beams that throw no light are passed over, so a set without any lit beam also gives true.
    return std::ranges::all_of(m_beams, [](const LightBeamInstance* beam) {
        return !beam->ThrowsLight() || (!beam->IsMerged && beam->Apertures.size() > 1);
    });
}

void LightSet::Add(LightBeamInstance& beam) {
    beam.Set = this;
    m_beams.push_back(&beam);
    ReleaseResources();
}

void LightSet::Add(LightSphereInstance& sphere) {
    sphere.Set = this;
    m_spheres.push_back(&sphere);
    ReleaseResources();
}

void LightSet::Remove(LightBeamInstance& beam) {
    std::erase(m_beams, &beam);
    ReleaseResources();
}

void LightSet::Remove(LightSphereInstance& sphere) {
    std::erase(m_spheres, &sphere);
    ReleaseResources();
}

void LightSet::CreateResources(Renderer& renderer, int shadowResolution) {
    using enum TextureKinds;
    using enum TextureFormats;
    const int count = GetMemberCount();
    const int size = m_sort.Resolution;
    // For a power of two, the smallest level is 32 pixels wide: 512 has 9 trailing zeros, which
    // gives 5 levels. A size below 32 would leave none.
    const int levels = std::countr_zero(static_cast<unsigned>(size)) - 4;

    LightCullingSetDescription description{m_sort.Kind, count, GetApertureMaximum()};
    description.ShadowMapArray = renderer.CreateTexture(
        {HoldsSpheres() ? CubeArray : Array, HoldsLasers() ? R32F : Rg32F, shadowResolution, shadowResolution, count},
        {}, "Shadow Map Array");
    if (!HoldsSpheres())
        description.ImageArray =
            renderer.CreateTexture({Array, Rg11B10F, size, size, count, levels}, {}, "Beam Image Array");
    // Lasers and spheres go without, so `GetIntensityArray` gives null for them.
    if (!HoldsSpheres() && !HoldsLasers())
        description.IntensityArray =
            renderer.CreateTexture({Array, R8, 128, 128, count, levels}, {}, "Beam Intensity Array");
    // From here on the set is ready, and `SetLightTiles` below needs the new object.
    m_lights = std::make_unique<LightCullingSet>(renderer, std::move(description));

    int layer = 0;
    for (LightBeamInstance* beam : m_beams) {
        beam->Layer = layer++;
        // The new arrays hold none of the member's earlier results, so what it recorded as done no
        // longer counts.
        beam->Stale = {};
        m_lights->SetLightTiles(beam->Layer, beam->Apertures);
        if (beam->Apertures.size() > 1 || beam->HasRings())
            renderer.EnsureTexture(beam->SeparateImage, {Single, Rg11B10F, size, size, 1, levels},
                                   "Separate multi beam");
    }
    for (LightSphereInstance* sphere : m_spheres) {
        sphere->Layer = layer++;
        sphere->Stale = {};
    }
}

} // namespace UI::Gx
