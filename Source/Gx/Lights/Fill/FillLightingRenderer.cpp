/*
 * Gathers lighting fixtures into clusters and sums the light of each cluster's beams into one
 * texel, so that shaders can treat a cluster as a single source. `ApplyDetail` comes first: it
 * makes the textures and the clusters, without which no colours are rendered.
 * `UpdateMovingCentres` then shifts the clusters of moving fixtures, `RenderClusterColours`
 * redraws the colours when needed, and `SetClusterConstants` hands both to a draw. A cluster's
 * index in `m_clusters` is also its layer in `m_colors` and its place in the constants, so all of
 * them must run in the same order.
 */
#include "Gx/Lights/Fill/FillLightingRenderer.h"

#include "Gx/Device/CommandRecorder.h"
#include "Gx/Device/RenderResources.h"
#include "Gx/Lights/Fill/FixtureClustering.h"
#include "Gx/Lights/LightSet.h"
#include "Gx/Lights/LightSourceInstance.h"
#include "Model/Base/Lighting/LightingFixture.h"

#include <utility>

namespace UI::Gx {
namespace {

/// How far along a beam its light is taken to come back from, in metres.
constexpr float BounceDistance = 5;

/// The share that comes back, over the area of a sphere of 7 m.
constexpr float LuxPerLumen = 0.378f / 615.7522f;

/// The block of "Lights/FillClusters.glsl".
struct ClusterConstants {
    std::int32_t Count = 0;
    std::uint32_t ShadingFlag = false;
    // The two scalars fill 8 bytes, and the alignment puts the array at byte 16, where a constant
    // block expects it.
    alignas(16) std::array<Vector4f, FillLightingRenderer::MaximumClusters> Centers;
};

/// A record of "FillLightClusterProcessingVS".
struct ClusterContribution {
    Vector3f Lux;
    std::int32_t Layer;
};

} // namespace

FillLightingRenderer::FillLightingRenderer(RenderResources& resources)
    : m_resources(resources),
      m_program(resources.Shaders().Get("FillLightClusterProcessingVS", "FillLightClusterProcessingFS")) {}

void FillLightingRenderer::ApplyDetail(int detail, std::span<const LightSourceInstance* const> fixtures) {
    // Gives 4, 8, 16, 32 or 64 clusters, so detail 3 allows 4 << 3 = 32. The clamp keeps the count
    // within `MaximumClusters`, for which the constants are sized.
    const int maximum = 4 << std::clamp(detail, 0, 4);
    // The stored maximum starts at 0 and the new one is at least 4, so the first call makes the
    // textures.
    if (std::exchange(m_maximumClusterCount, maximum) != maximum) {
        Renderer& renderer = m_resources.GetRenderer();
        m_colors = renderer.CreateTexture({TextureKinds::Array, TextureFormats::Rgba32F, 1, 1, maximum}, {},
                                          "Cluster Average Color");
        // Sized for the highest detail, so it outlives later changes of the maximum.
        if (!m_colorConstants)
            m_colorConstants =
                renderer.CreateBuffer(MaximumClusters * sizeof(Vector4f), BufferUsages::Static, {}, "Cluster Colors");
        m_isDirty = true;
    }
    // The flag is cleared before the work, so a `MarkDirty` from another thread during `Cluster`
    // is kept for the next call.
    if (m_isDirty.exchange(false))
        Cluster(fixtures);
}

void FillLightingRenderer::Cluster(std::span<const LightSourceInstance* const> fixtures) {
    std::vector<FixtureAssignmentData> points;
    for (const LightSourceInstance* instance : fixtures) {
        // The cast is unchecked: each instance passed in must belong to a `LightingFixture`.
        const auto& fixture = static_cast<const Model::Base::LightingFixture&>(instance->Fixture);
        const Matrix4f world = fixture.Transformation.Get();
        const bool isMoving = fixture.MotionFixture.IsSet() || fixture.HasMovingParts();
        // A fixed fixture counts where its light lands: at (0, 8, 0) with axis 1 upright, that is
        // (0, 3, 0). A moving one has no lasting direction, so it counts at its own place.
        points.push_back(
            {world.GetTranslation() - world.GetAxis(1).Normalized() * (isMoving ? 0 : BounceDistance), isMoving});
    }
    const FixtureClustering clustering = ClusterFixtures(points, m_maximumClusterCount);

    m_clusters.clear();
    for (const Vector3f& center : clustering.Centers)
        m_clusters.push_back({{}, center});
    // `points` runs parallel to `fixtures`, and `ClusterFixtures` has written each point's cluster
    // into it.
    for (std::size_t index = 0; index < points.size(); ++index)
        m_clusters[points[index].Cluster].Members.push_back(fixtures[index]);
    m_fixedClusterCount = clustering.FixedCount;
    m_areColorsValid = false;
}

void FillLightingRenderer::UpdateMovingCentres() {
    for (FixtureCluster& cluster : std::span(m_clusters).subspan(m_fixedClusterCount)) {
        Vector3f sum;
        int count = 0;
        for (const LightSourceInstance* member : cluster.Members) {
            for (const LightBeamInstance& beam : member->Beams) {
                sum += beam.Geometry.LensCenter + beam.Geometry.Cone.Direction * BounceDistance;
                ++count;
            }
        }
        // A cluster without beams, or with a broken position among them, keeps its last centre.
        if (count > 0 && sum.IsFinite())
            cluster.Center = sum / count;
    }
}

void FillLightingRenderer::RenderClusterColours(CommandBuffer& buffer, float factor, bool haveBeamsChanged) {
    if (!m_colors || (m_areColorsValid && !haveBeamsChanged && factor == m_factor))
        return;
    m_areColorsValid = true;
    m_factor = factor;
    // `AddBeams` sets this again at its first draw, so it must be reset before the loop.
    m_isLit = false;
    int layer = 0;
    for (const FixtureCluster& cluster : m_clusters) {
        // Clearing each layer leaves a cluster without lit beams black instead of with its former
        // colour.
        CommandRecorder recorder(buffer,
                                 {.Colors = {m_colors.Get()}, .Layer = layer++, .ClearColor = std::array<float, 4>{}});
        recorder.SetProgram(m_program);
        recorder.SetBlendState(Blends::Additive);
        AddBeams(recorder, cluster, factor);
    }
    // Copies only after all layers are drawn, since the constants are read from this buffer and
    // not from the texture.
    if (m_colorConstants)
        CommandRecorder(buffer, {}).CopyTexels(*m_colors, *m_colorConstants);
}

void FillLightingRenderer::AddBeams(CommandRecorder& recorder, const FixtureCluster& cluster, float factor) {
    // A draw can bind one image array, so the contributions are grouped by it, and beams of one
    // set share a draw.
    std::map<const Texture*, std::vector<ClusterContribution>> byImages;
    for (const LightSourceInstance* member : cluster.Members) {
        for (const LightBeamInstance& beam : member->Beams) {
            const BeamParameters& parameters = beam.Snapshot.Parameters;
            // For example, 10,000 lumens at intensity 1 and factor 1 give about 6.1 lux.
            float lux =
                AtZoom(parameters, &BeamParameters::BeamImage::Lumen) * parameters.Intensity * factor * LuxPerLumen;
            // With both images present, zoom 0 keeps the full value and zoom 1 halves it.
            if (parameters.WideImage.Image && parameters.NarrowImage.Image)
                lux *= 1 - parameters.Zoom / 2;
            // Blending is additive, so a single infinite or NaN value would spoil the sum of the
            // whole cluster.
            if (beam.ThrowsLight() && !beam.IsLaser() && beam.Set->GetImageArray() && std::isfinite(lux) && lux > 0)
                byImages[beam.Set->GetImageArray()].push_back({beam.UniformColor * lux, beam.Layer});
        }
    }
    for (const auto& [images, contributions] : byImages) {
        recorder.SetTexture(0, images);
        recorder.SetStorage(0, contributions);
        // One triangle for each contribution, which blending adds up in the layer's only pixel.
        recorder.DrawInstanced(Topologies::TriangleList, 3, contributions.size());
        m_isLit = true;
    }
}

void FillLightingRenderer::SetClusterConstants(CommandRecorder& recorder, bool shadingFlag) const {
    ClusterConstants constants{.ShadingFlag = shadingFlag};
    for (const FixtureCluster& cluster : m_clusters)
        constants.Centers[constants.Count++] = {cluster.Center, 1};
    recorder.SetConstants(ConstantSlots::Lights, constants);
    recorder.SetConstantBuffer(ConstantSlots::FillColors, m_colorConstants.Get());
}

} // namespace UI::Gx
