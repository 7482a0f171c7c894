#pragma once

#include "Gx/Frame/Passes/LitFrame.h"

namespace UI::Gx {

/// Draws glass, water and see-through panels, and notes what they let through for the haze behind them.
class TransparencyPass {
public:
    explicit TransparencyPass(RenderResources& resources);

    /// Sets the context's `HasTransparentBodies`.
    void Record(const LitFrame& frame);

    /// Gives the following draws the glass of "Frame/Haze.glsl".
    void Bind(CommandRecorder& recorder) const;

private:
    bool RecordTransmission(const LitFrame& frame);
    void RecordFrost(const LitFrame& frame);

    const Program* m_downsample;
    const Program* m_frost;
    Ref<Texture> m_depth;
    Ref<Texture> m_transmission;
    std::array<Ref<Texture>, 2> m_blurred;
};

} // namespace UI::Gx
