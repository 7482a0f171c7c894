#pragma once

#include "Gx/Frame/Passes/LitFrame.h"

namespace UI::Gx {

/// Halves the frame's light down to a thumbnail, and blends the levels into a glow that holds as much light.
class BloomPass {
public:
    explicit BloomPass(RenderResources& resources);

    /// False when a target cannot be made.
    bool Record(const LitFrame& frame);

    // The steps of `Record`, for a frame that is drawn in tiles. The levels have the whole frame's size over powers of
    // two. Each tile halves its light into the first level within its bounds, and then the levels are made from that.
    bool Fit(const LitFrame& frame);
    void RecordFirstLevel(const LitFrame& frame, const Support::PixelRectangle& tile) const;
    void RecordLevels(const LitFrame& frame) const;

    const Texture* GetGlow() const { return m_levels.front().Get(); }
    const Texture* GetThumbnail() const { return m_levels.back().Get(); }

private:
    void Draw(const LitFrame& frame, const Program* program, const Texture& source, const OutputDescription& output,
              BlendState blend) const;

    const Program* m_halve;
    const Program* m_enlarge;
    std::vector<Ref<Texture>> m_levels;
};

} // namespace UI::Gx
