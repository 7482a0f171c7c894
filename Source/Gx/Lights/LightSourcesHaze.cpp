/*
 * Draws the light that a set throws into haze. A laser set is drawn as lines and triangles built
 * on the CPU for each beam, while beams and spheres are shaded over the screen areas that they
 * reach. `RenderVolumetricLighting` picks the shader variant and binds the set before either path
 * draws.
 */
#include "Gx/Device/CommandRecorder.h"
#include "Gx/Device/RenderResources.h"
#include "Gx/Lights/Atmosphere/AtmosphericLight.h"
#include "Gx/Lights/Beams/LaserGeometry.h"
#include "Gx/Lights/LightSourceInstance.h"
#include "Gx/Lights/LightSources.h"
#include "Primitives/RenderingContext.h"

namespace UI::Gx {
namespace {

/// The block of "VolumetricLaserLightingFS".
struct LaserConstants {
    std::uint32_t Laser;
    std::uint32_t DrawsRays;
};

// Builds the geometry anew on each call, so lasers follow their copied state without a cache.
void RenderLaserGeometry(CommandRecorder& recorder, const LightSet& set, const RenderingContext& context) {
    std::uint32_t record = 0;
    for (const LightBeamInstance* beam : set.Beams()) {
        if (!beam->ThrowsLight())
            continue;
        // Numbers the beams that throw light, not all members. If the first of three is dark, the
        // others get 0 and 1. A beam without a laser source still uses up a number, so those after
        // it do not shift.
        const std::uint32_t index = record++;
        if (!beam->Snapshot.LaserSource)
            continue;

        const BeamGeometry& geometry = beam->Geometry;
        const BeamParameters::Projection& values = beam->Snapshot.Parameters.ProjectionValues;
        std::vector<LaserGeometry::Vertex> lines;
        std::vector<LaserGeometry::Vertex> triangles;
        // Lens radius over apex distance is the slope of the cone: 0.05 over 0.5 gives 0.1.
        // Distances run from the apex, so with a length of 20 the rays span 0.5 to 20.5.
        LaserGeometry(*beam->Snapshot.LaserSource)
            .Build({{values.ScaleHorizontal, values.ScaleVertical},
                    geometry.LensDiameter / 2 / geometry.ApexDistance,
                    geometry.ApexDistance,
                    geometry.ApexDistance + geometry.Length,
                    context.LaserFade ? std::optional(context.TickCount) : std::nullopt},
                   lines, triangles);

        const auto draw = [&](Topologies topology, const std::vector<LaserGeometry::Vertex>& vertices) {
            if (vertices.empty())
                return;
            recorder.SetConstants(ConstantSlots::SecondFragment,
                                  LaserConstants{index, topology == Topologies::LineList});
            recorder.SetVertices(LaserGeometry::Layout, vertices);
            recorder.Draw(topology, vertices.size());
        };
        // The geometry is built in the beam's own space, and the inverted view takes it back to
        // the world.
        recorder.SetObjectMatrix(geometry.View.Inverted());
        draw(Topologies::LineList, lines);
        draw(Topologies::TriangleList, triangles);
    }
}

} // namespace

void LightSources::RenderVolumetricLighting(CommandRecorder& recorder, const AtmosphericLight& atmosphere,
                                            const LightSet& set, const RenderingContext& context) {
    // Past this point there is at least one smoke box.
    if (!set.IsLit() || atmosphere.GetActiveBoxes().empty())
        return;

    const std::string apertures = "APERTURE_MAX_COUNT_" + std::to_string(set.GetApertureMaximum());
    const std::string boxes = "SMOKE_BOX_COUNT_" + std::to_string(atmosphere.GetActiveBoxes().size());
    // The views point into the two strings above, which must live until the shader lookups are
    // done.
    const std::array<std::string_view, 3> defines{
        set.GetApertureMaximum() == 1 ? "USE_SHARED_APERTURE_ONLY" : "USE_ANY_APERTURE", apertures, boxes};
    const bool behindGlass = context.HasTransparentBodies;
    ShaderCache& shaders = m_resources.Shaders();
    set.Bind(recorder);
    if (set.HoldsLasers()) {
        // Only lasers set a blend here. The other sets keep that of the caller.
        recorder.SetBlendState(Blends::Additive);
        recorder.SetProgram(
            shaders.Get("VolumetricLaserLightingVS",
                        behindGlass ? "VolumetricTransparentLaserLightingFS" : "VolumetricLaserLightingFS", defines));
        RenderLaserGeometry(recorder, set, context);
    } else {
        const std::string_view haze =
            set.HoldsSpheres() ? (behindGlass ? "VolumetricTransparentOmniLightingFS" : "VolumetricOmniLightingFS")
                               : (behindGlass ? "VolumetricTransparentBeamLightingFS" : "VolumetricBeamLightingFS");
        // A set's lights may reach a small part of the view, as in a tile of a still where each light has a set.
        const std::optional<Support::PixelRectangle> scissor = recorder.Scissor();
        recorder.SetProgram(shaders.Get("VolumetricLightingVS", haze, defines));
        // Without a scissor of the caller, the whole viewport bounds the reach. A set that reaches
        // no area draws nothing.
        for (const Support::PixelRectangle& area :
             set.GetCullingSet().GetReach(recorder.Viewport(), scissor.value_or(recorder.Viewport()))) {
            recorder.SetScissor(area);
            recorder.DrawFullScreen();
        }
        // Gives the caller its scissor back, or none if there was none.
        recorder.SetScissor(scissor);
    }
}

} // namespace UI::Gx
