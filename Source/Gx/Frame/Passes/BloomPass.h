#pragma once

#include "Gx/Frame/Passes/LitFrame.h"

namespace UI::Gx {

/// Downsamples the frame's light by halves to a thumbnail, and upsamples the levels into a bloom that holds as much
/// light.
class BloomPass {
public:
    explicit BloomPass(RenderResources& resources);

    /// False when a target cannot be made.
    bool Record(const LitFrame& frame);

    // The steps of `Record`, for a frame that is drawn in tiles. The levels have the whole frame's size over powers of
    // two. Each tile downsamples its light into the first level within its bounds, and then the levels are made from
    // that.
    bool Fit(const LitFrame& frame);
    void RecordFirstLevel(const LitFrame& frame, const Support::PixelRectangle& tile) const;
    void RecordLevels(const LitFrame& frame) const;

    const Texture* GetBloom() const { return m_levels.front().Get(); }
    const Texture* GetThumbnail() const { return m_levels.back().Get(); }

private:
    void Draw(const LitFrame& frame, const Program* program, const Texture& source, const OutputDescription& output,
              BlendState blend) const;

    const Program* m_downsample;
    const Program* m_upsample;
    std::vector<Ref<Texture>> m_levels;
};

} // namespace UI::Gx
