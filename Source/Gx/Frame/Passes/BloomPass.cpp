/*
 * Builds a chain of ever smaller copies of the frame's light, then blends them back up into the
 * largest. Fit must succeed before the other steps, since it sizes the chain that they share. The
 * first level is filled at once or tile by tile, and must be complete before RecordLevels derives
 * the rest from it.
 */
#include "Gx/Frame/Passes/BloomPass.h"

#include <bit>

namespace UI::Gx {
namespace {

int Reduce(int pixels, int divisor) {
    return (pixels + divisor - 1) / divisor;
}

} // namespace

BloomPass::BloomPass(RenderResources& resources)
    : m_downsample(GetScreenProgram(resources, "PostBloomDownscaleFS")),
      m_upsample(GetScreenProgram(resources, "PostBloomUpscaleFS")) {}

bool BloomPass::Record(const LitFrame& frame) {
    if (!Fit(frame))
        return false;
    RecordFirstLevel(frame, frame.WholeFrame());
    RecordLevels(frame);
    return true;
}

bool BloomPass::Fit(const LitFrame& frame) {
    constexpr unsigned ThumbnailSide = 16;
    const Support::PixelRectangle whole = frame.WholeFrame();
    const unsigned side = std::max(whole.Width, whole.Height);
    // The last level's longer side is 8 to 16 texels once the frame's is at least 16. For 1920 x
    // 1080, 1920 / 16 = 120 has a bit width of 7, so the seventh level divides by 128 and measures
    // 15 x 9. Smaller frames still get one level, which the getters and RecordLevels rely on.
    m_levels.resize(std::max<int>(std::bit_width(side / ThumbnailSide), 1));
    for (std::size_t level = 0; level < m_levels.size(); ++level) {
        const int divisor = 2 << level;
        if (!frame.Resources.GetRenderer().EnsureTexture(m_levels[level],
                                                         {.Format = TextureFormats::Rgba16F,
                                                          .Width = Reduce(whole.Width, divisor),
                                                          .Height = Reduce(whole.Height, divisor)},
                                                         "Bloom"))
            return false;
    }
    return true;
}

void BloomPass::RecordFirstLevel(const LitFrame& frame, const Support::PixelRectangle& tile) const {
    // A tile starts on an even pixel, so its light downsamples onto the texels of the whole frame's.
    const Support::PixelRectangle whole = frame.WholeFrame();
    // The viewport places the tile's light where it lies in the whole frame, at half size, and the
    // scissor keeps its margin from being written over its neighbours.
    const Support::PixelRectangle area{-whole.Left / 2, -whole.Top / 2, Reduce(frame.Light.Width(), 2),
                                       Reduce(frame.Light.Height(), 2)};
    CommandRecorder recorder(frame.Commands, {.Colors = {m_levels.front().Get()}, .Viewport = area});
    recorder.SetScissor(
        Support::PixelRectangle{tile.Left / 2, tile.Top / 2, Reduce(tile.Width, 2), Reduce(tile.Height, 2)});
    recorder.SetProgram(m_downsample);
    recorder.SetTexture(0, &frame.Light);
    recorder.DrawFullScreen();
}

void BloomPass::RecordLevels(const LitFrame& frame) const {
    for (std::size_t level = 1; level < m_levels.size(); ++level)
        Draw(frame, m_downsample, *m_levels[level - 1], {.Colors = {m_levels[level].Get()}}, Blends::Opaque);
    // Going from the smallest level up, each one already holds the light of those below when it is
    // blended into the next. The last level is only read here, so the thumbnail stays a plain
    // reduction. Without bloom, the first level does too.
    for (std::size_t level = m_levels.size() - 1; level > 0 && frame.Camera.BloomAmount > 0; --level)
        Draw(frame, m_upsample, *m_levels[level], {.Colors = {m_levels[level - 1].Get()}}, Blends::Alpha);
}

void BloomPass::Draw(const LitFrame& frame, const Program* program, const Texture& source,
                     const OutputDescription& output, BlendState blend) const {
    CommandRecorder recorder(frame.Commands, output);
    recorder.SetProgram(program);
    recorder.SetBlendState(blend);
    recorder.SetTexture(0, &source);
    recorder.DrawFullScreen();
}

} // namespace UI::Gx
