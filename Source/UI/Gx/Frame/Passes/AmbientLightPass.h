#pragma once

#include "UI/Gx/Frame/Passes/InterleavedTarget.h"

namespace UI::Gx {

/// Shades the G-buffer with the ambient and the fill light, which ambient occlusion keeps out of corners.
class AmbientLightPass {
public:
    explicit AmbientLightPass(RenderResources& resources);

    /// It is the first pass to write the frame's light, and clears it.
    void Record(const LitFrame& frame);

private:
    bool RecordOcclusion(const LitFrame& frame);

    const Program* m_occlusion;
    const Program* m_shading;
    const Program* m_occludedShading;
    InterleavedTarget m_openness;
};

} // namespace UI::Gx
