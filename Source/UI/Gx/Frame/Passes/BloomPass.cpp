/*
 * Builds a chain of ever smaller copies of the frame's light, then blends it back up from the
 * smallest level. The first level ends up as the glow and the last stays a thumbnail, so `Record`
 * must succeed before either is read.
 */
#include "UI/Gx/Frame/Passes/BloomPass.h"

#include <bit>

namespace UI::Gx {

BloomPass::BloomPass(RenderResources& resources)
    : m_halve(GetScreenProgram(resources, "PostBloomDownscaleFS")),
      m_enlarge(GetScreenProgram(resources, "PostBloomUpscaleFS")) {}

bool BloomPass::Record(const LitFrame& frame) {
    constexpr unsigned ThumbnailSide = 16;
    const unsigned side = std::max(frame.Light.Width(), frame.Light.Height());
    // A side of 1920 gives 1920 / 16 = 120 and so 7 levels, the last at 1/128 size. At least one
    // level is kept for `front` and `back`.
    m_levels.resize(std::max<int>(std::bit_width(side / ThumbnailSide), 1));

    const auto draw = [&](const Program* program, const Texture& source, const Texture& target, BlendState blend) {
        CommandRecorder recorder(frame.Commands, {.Colors = {&target}});
        recorder.SetProgram(program);
        recorder.SetBlendState(blend);
        recorder.SetTexture(0, &source);
        recorder.DrawFullScreen();
    };
    for (std::size_t level = 0; level < m_levels.size(); ++level) {
        if (!frame.Fit(m_levels[level], TextureFormats::Rgba16F, 2 << level, "Bloom"))
            return false;
        draw(m_halve, level > 0 ? *m_levels[level - 1] : frame.Light, *m_levels[level], Blends::Opaque);
    }
    // Without bloom only the way up is skipped.
    for (std::size_t level = m_levels.size() - 1; level > 0 && frame.Camera.BloomAmount > 0; --level)
        draw(m_enlarge, *m_levels[level], *m_levels[level - 1], Blends::Alpha);
    return true;
}

} // namespace UI::Gx
