#pragma once

#include "Gx/Frame/Passes/InterleavedTarget.h"

namespace UI::Gx {

/// Shades the G-buffer with the ambient and the fill light, which ambient occlusion keeps out of corners.
class AmbientLightPass {
public:
    explicit AmbientLightPass(RenderResources& resources);

    /// It is the first pass to write the frame's light, and clears it. A tile of a frame that is drawn in tiles takes
    /// its occlusion from that of the whole frame, which `RecordOcclusionOfTiles` found before.
    void Record(const LitFrame& frame, bool isTile = false);

    /// Finds the occlusion of a frame that is drawn in tiles from the G-buffer of all of it. It reaches too far for the
    /// margins of the tiles.
    void RecordOcclusionOfTiles(const LitFrame& whole);

private:
    static bool IsLit(const LitFrame& frame);
    bool RecordOcclusion(const LitFrame& frame, InterleavedTarget& openness) const;

    const Program* m_occlusion;
    const Program* m_shading;
    const Program* m_occludedShading;
    InterleavedTarget m_openness;
    InterleavedTarget m_opennessOfTiles; ///< Of the whole frame that is drawn in tiles.
    bool m_areOccludedTiles = false;
};

} // namespace UI::Gx
