/*
 * Records the visible passes of the lights: their glow in haze and the bright lenses themselves.
 * The haze pass is called for one set at a time and draws either laser geometry or a single
 * full-screen pass. The lens pass walks all instances instead of the sets and draws one quad for
 * each glowing beam. Both only read what `Update` has prepared, so they belong after it in a
 * frame.
 */
#include "Core/Types/Angles.h"
#include "Gx/Device/CommandRecorder.h"
#include "Gx/Device/RenderResources.h"
#include "Gx/Lights/Atmosphere/AtmosphericLight.h"
#include "Gx/Lights/Beams/LaserGeometry.h"
#include "Gx/Lights/LightSourceInstance.h"
#include "Gx/Lights/LightSources.h"
#include "Primitives/RenderingContext.h"

namespace UI::Gx {
namespace {

/// The block of "ApertureEmissiveFS" and "ApertureEmissiveArrayFS".
struct EmissionConstants {
    // Filled by position in `RenderApertureEmission`, so the order of the fields matters there as
    // well as in the shaders.
    Vector3f Luminance;
    std::int32_t Layer;
    Vector3f Direction;
    float HalfAngle;
    float RimFraction;
};

/// The block of "VolumetricLaserLightingFS".
struct LaserConstants {
    // Position of the beam among those of its set that throw light.
    std::uint32_t Laser;
    // 1 for lines and 0 for triangles, as one shader draws both.
    std::uint32_t DrawsRays;
};

// Expects the program and the set to be bound already, since it sets only constants, vertices and
// the object matrix.
void RenderLaserGeometry(CommandRecorder& recorder, const LightSet& set, const RenderingContext& context) {
    std::uint32_t record = 0;
    for (const LightBeamInstance* beam : set.Beams()) {
        if (!beam->ThrowsLight())
            continue;
        // Counted before the test for a laser source, so that a beam without one still takes its
        // number. Skipping it would shift the number of each later beam.
        const std::uint32_t index = record++;
        if (!beam->Snapshot.LaserSource)
            continue;

        const BeamGeometry& geometry = beam->Geometry;
        const BeamParameters::Projection& values = beam->Snapshot.Parameters.ProjectionValues;
        std::vector<LaserGeometry::Vertex> lines;
        std::vector<LaserGeometry::Vertex> triangles;
        // The cone's slope is lens radius over apex distance, so a lens of 0.2 at a distance of 2
        // gives 0.05. The tick count is passed only when lasers fade.
        LaserGeometry(*beam->Snapshot.LaserSource)
            .Build({{values.ScaleHorizontal, values.ScaleVertical},
                    geometry.LensDiameter / 2 / geometry.ApexDistance,
                    geometry.ApexDistance,
                    geometry.ApexDistance + geometry.Length,
                    context.LaserFade ? std::optional(context.TickCount) : std::nullopt},
                   lines, triangles);

        const auto draw = [&](Topologies topology, const std::vector<LaserGeometry::Vertex>& vertices) {
            // A laser may yield only lines or only triangles, and the empty kind needs no draw.
            if (vertices.empty())
                return;
            recorder.SetConstants(ConstantSlots::SecondFragment,
                                  LaserConstants{index, topology == Topologies::LineList});
            recorder.SetVertices(LaserGeometry::Layout, vertices);
            recorder.Draw(topology, vertices.size());
        };
        // Set once for both draws, as lines and triangles share the beam's space.
        recorder.SetObjectMatrix(geometry.View.Inverted());
        draw(Topologies::LineList, lines);
        draw(Topologies::TriangleList, triangles);
    }
}

} // namespace

void LightSources::RenderVolumetricLighting(CommandRecorder& recorder, const AtmosphericLight& atmosphere,
                                            const LightSet& set, const RenderingContext& context) {
    // An unlit set or a scene without active smoke would add nothing.
    if (!set.IsLit() || atmosphere.GetActiveBoxes().empty())
        return;

    // The shader is compiled for exact counts, so a new number of smoke boxes asks for another
    // variant.
    const std::string apertures = "APERTURE_MAX_COUNT_" + std::to_string(set.GetApertureMaximum());
    const std::string boxes = "SMOKE_BOX_COUNT_" + std::to_string(atmosphere.GetActiveBoxes().size());
    const std::array<std::string_view, 3> defines{
        set.GetApertureMaximum() == 1 ? "USE_SHARED_APERTURE_ONLY" : "USE_ANY_APERTURE", apertures, boxes};
    const bool behindGlass = context.HasTransparentBodies;
    ShaderCache& shaders = m_resources.Shaders();
    // Comes before the branch because all three kinds of set need their resources bound.
    set.Bind(recorder);
    if (set.HoldsLasers()) {
        recorder.SetBlendState(Blends::Additive);
        recorder.SetProgram(
            shaders.Get("VolumetricLaserLightingVS",
                        behindGlass ? "VolumetricTransparentLaserLightingFS" : "VolumetricLaserLightingFS", defines));
        RenderLaserGeometry(recorder, set, context);
    } else {
        const std::string_view haze =
            set.HoldsSpheres() ? (behindGlass ? "VolumetricTransparentOmniLightingFS" : "VolumetricOmniLightingFS")
                               : (behindGlass ? "VolumetricTransparentBeamLightingFS" : "VolumetricBeamLightingFS");
        recorder.SetProgram(shaders.Get("VolumetricLightingVS", haze, defines));
        // Covers the whole target once per set, whatever part of it the lights reach.
        recorder.DrawFullScreen();
    }
}

// Goes through the instances, since each lens needs its own matrix, image and constants.
void LightSources::RenderApertureEmission(CommandRecorder& recorder, const RenderingContext& context) const {
    using BeamImage = BeamParameters::BeamImage;
    const Program* separate = m_resources.Shaders().Get("ApertureEmissiveVS", "ApertureEmissiveFS");
    const Program* layered = m_resources.Shaders().Get("ApertureEmissiveVS", "ApertureEmissiveArrayFS");

    CommandRecorder lenses = recorder.Branch();
    lenses.SetVertexBuffer(nullptr);
    lenses.SetDepthMode(DepthModes::LessOrEqual, false);
    lenses.SetBlendState(Blends::AlphaAdditive);
    for (const auto& instance : m_instances) {
        for (const LightBeamInstance& beam : instance->Beams) {
            // Skips dark beams, sets whose resources do not exist yet, and areas that are zero,
            // negative or NaN, which would spoil the division below.
            if (!beam.Glows() || !beam.Set->IsReady() || !(beam.Beam.TotalApertureArea > 0))
                continue;
            const BeamGeometry& geometry = beam.Geometry;
            const float radius = geometry.LensDiameter / 2;
            // A small lens gets very bright: 5000 cd from 0.002 m² is 2,500,000 cd/m². The cap
            // keeps this within the maximum of the context.
            const float luminance = std::min(beam.Intensity / beam.Beam.TotalApertureArea, context.MaximumLuminance);
            // The rim follows the zoom, and spill lighting has a fraction of its own.
            const float rim = AtZoom(beam.Snapshot.Parameters, beam.Snapshot.SpillLighting ? &BeamImage::SpillFraction
                                                                                           : &BeamImage::BeamFraction);
            // Program and texture must be chosen by the same test, because one shader reads a
            // single image and the other an array.
            lenses.SetProgram(beam.IsMerged ? separate : layered);
            lenses.SetTexture(0, beam.IsMerged ? beam.SeparateImage.Get() : beam.Set->GetImageArray());
            // The first two axes are scaled by the lens radius, so the quad takes the size of the
            // lens. The third is the beam direction.
            lenses.SetObjectMatrix(Matrix4f::FromAxes(geometry.View.GetColumn(0).Xyz() * radius,
                                                      geometry.View.GetColumn(1).Xyz() * radius,
                                                      geometry.Cone.Direction, geometry.LensCenter));
            lenses.SetConstants(ConstantSlots::Fragment,
                                EmissionConstants{beam.UniformColor * luminance, beam.Layer, geometry.Cone.Direction,
                                                  Core::Types::ToRadians(geometry.Angle) / 2, rim});
            // Four vertices in a strip make the two triangles of the quad.
            lenses.Draw(Topologies::TriangleStrip, 4);
        }
    }
}

} // namespace UI::Gx
