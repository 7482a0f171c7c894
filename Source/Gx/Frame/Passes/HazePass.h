#pragma once

#include "Gx/Frame/Passes/InterleavedTarget.h"

namespace UI::Gx {

class AtmosphericLight;
class TransparencyPass;

/// Dims the surfaces by the haze before them, and adds the light that the haze scatters.
class HazePass {
public:
    explicit HazePass(RenderResources& resources);

    void Record(const LitFrame& frame, const AtmosphericLight& atmosphere, const TransparencyPass& glass,
                float animationClock);

private:
    void AddToFrame(const LitFrame& frame) const;

    const Program* m_fill;
    const Program* m_fillBehindGlass;
    const Program* m_upsample;
    InterleavedTarget m_haze; ///< Scattered light, and in alpha the share of a surface that is left.
};

} // namespace UI::Gx
