#pragma once

#include "UI/Gx/Frame/Passes/LitFrame.h"

namespace UI::Gx {

/// Halves the frame's light down to a thumbnail, and blends the levels into a glow that holds as much light.
class BloomPass {
public:
    explicit BloomPass(RenderResources& resources);

    /// False when a target cannot be made.
    bool Record(const LitFrame& frame);

    const Texture* GetGlow() const { return m_levels.front().Get(); }
    const Texture* GetThumbnail() const { return m_levels.back().Get(); }

private:
    const Program* m_halve;
    const Program* m_enlarge;
    std::vector<Ref<Texture>> m_levels;
};

} // namespace UI::Gx
