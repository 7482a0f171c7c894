#pragma once

#include "Gx/Frame/Passes/LitFrame.h"

namespace UI::Gx {

class BloomPass;

/// The camera: it adapts to the light, balances white, and maps the frame's light to the colours of a display.
class ExposurePass {
public:
    explicit ExposurePass(RenderResources& resources);

    /// `target` has the frame's size. Without the seconds since the last frame, the exposure adapts at once.
    void Record(const LitFrame& frame, const BloomPass& bloom, std::optional<float> seconds, const Texture& target);

    // The two halves of `Record`, for a frame that is drawn in tiles: the camera adapts to the bloom of the whole frame
    // once, and then exposes each tile, whose `target` has the size of its light.
    void Adapt(const LitFrame& frame, const BloomPass& bloom, std::optional<float> seconds);
    void Expose(const LitFrame& frame, const BloomPass& bloom, const Texture& target) const;

private:
    bool RecordAdaptation(const LitFrame& frame, const BloomPass& bloom, std::optional<float> seconds);

    const Program* m_adapt;
    const Program* m_expose;
    std::array<Ref<Texture>, 2> m_adaptation; ///< The present one, and the one before it.
    bool m_isAdapted = false;
};

} // namespace UI::Gx
