#pragma once

#include "Core/Types/Composite/Vector3f.h"
#include "Gx/Device/DeviceBuffer.h"
#include "Gx/Device/Texture.h"

#include <atomic>
#include <span>
#include <vector>

namespace UI::Gx {

class CommandBuffer;
class CommandRecorder;
class LightSourceInstance;
class Program;
class RenderResources;

/// Stands in for the light that the scene throws back: it gathers the lighting fixtures into a few clusters, each with
/// one place and one colour. Needs the render lock, but for `MarkDirty`.
class FillLightingRenderer {
public:
    static constexpr int MaximumClusters = 64;

    struct FixtureCluster {
        std::vector<const LightSourceInstance*> Members;
        Vector3f Center;
    };

    explicit FillLightingRenderer(RenderResources& resources);

    /// A fixture has come, gone or moved. Any thread may say so.
    void MarkDirty() { m_isDirty = true; }

    /// Takes the project's `FillLightingDetail`, and clusters the fixtures anew if need be.
    void ApplyDetail(int detail, std::span<const LightSourceInstance* const> fixtures);

    /// Lets the clusters of moving fixtures follow their beams.
    void UpdateMovingCentres();

    /// Records nothing while the beams, their images and the factor are as they were.
    void RenderClusterColours(CommandBuffer& buffer, float factor, bool haveBeamsChanged);

    /// Gives the following draws what "Lights/FillClusters.glsl" declares.
    void SetClusterConstants(CommandRecorder& recorder, bool shadingFlag = false) const;

    /// Whether any cluster gives light.
    bool IsLit() const { return m_isLit; }

    /// Those of the fixtures that stand still come first.
    std::span<const FixtureCluster> GetClusters() const { return m_clusters; }

    /// One texel for each cluster. Null before the first update.
    const Texture* GetClusterColors() const { return m_colors.Get(); }

private:
    void Cluster(std::span<const LightSourceInstance* const> fixtures);
    void AddBeams(CommandRecorder& recorder, const FixtureCluster& cluster, float factor);

    RenderResources& m_resources;
    const Program* m_program;
    Ref<Texture> m_colors;
    Ref<DeviceBuffer> m_colorConstants; ///< A copy of `m_colors` for "Lights/FillClusters.glsl".
    std::vector<FixtureCluster> m_clusters;
    std::size_t m_fixedClusterCount = 0;
    int m_maximumClusterCount = 0;
    std::atomic<bool> m_isDirty = false;
    bool m_areColorsValid = false;
    float m_factor = 0;
    bool m_isLit = false;
};

} // namespace UI::Gx
