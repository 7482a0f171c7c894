/*
 * Holds three textures of one reduced size: depths, samples and the resolved result. `Prepare`
 * fills the depths, the owner then draws the samples, and `Resolve` blurs them into the result
 * with the depths as a guide. `TakeTile` replaces all of this for a tile, by copying from a target
 * that is already resolved.
 */
#include "Gx/Frame/Passes/InterleavedTarget.h"

namespace UI::Gx {

InterleavedTarget::InterleavedTarget(RenderResources& resources, TextureFormats format, std::string name)
    : m_reduce(GetScreenProgram(resources, "DepthBufferDownsamplingFS")),
      m_blur(GetScreenProgram(resources, "BilateralBlurFS")),
      m_format(format),
      m_name(std::move(name)) {}

bool InterleavedTarget::Prepare(const LitFrame& frame, int divisor) {
    if (!frame.Fit(m_viewDepths, TextureFormats::R32F, divisor, m_name) ||
        !frame.Fit(m_samples, m_format, divisor, m_name) || !frame.Fit(m_resolved, m_format, divisor, m_name))
        return false;

    CommandRecorder recorder = frame.Begin({.Colors = {m_viewDepths.Get()}});
    recorder.SetProgram(m_reduce);
    recorder.SetTexture(0, &frame.Depth, Samplers::Nearest);
    // The other three integers are zero and fill up the four of a constant vector.
    recorder.SetConstants(ConstantSlots::Fragment, std::array<std::int32_t, 4>{divisor});
    recorder.DrawFullScreen();
    return true;
}

// The samples are not sized here, so a tile's target is only for reading its result and depths.
bool InterleavedTarget::TakeTile(const LitFrame& tile, const InterleavedTarget& whole, int divisor) {
    if (!whole.m_resolved || !tile.Fit(m_viewDepths, TextureFormats::R32F, divisor, m_name) ||
        !tile.Fit(m_resolved, m_format, divisor, m_name))
        return false;
    const Support::PixelRectangle frame = tile.WholeFrame();
    // A tile at 512 has a `Left` of -512, and with a divisor of 4 its copy starts at texel 128. A
    // start that is no multiple would be cut down, and shift the picture by part of a texel.
    const Support::PixelRectangle area{-frame.Left / divisor, -frame.Top / divisor, m_resolved->Width(),
                                       m_resolved->Height()};
    CommandRecorder recorder(tile.Commands, {.Colors = {m_resolved.Get()}});
    recorder.CopyArea(*whole.m_resolved, area, *m_resolved, 0);
    recorder.CopyArea(*whole.m_viewDepths, area, *m_viewDepths, 0);
    return true;
}

void InterleavedTarget::Resolve(const LitFrame& frame) const {
    CommandRecorder recorder = frame.Begin({.Colors = {m_resolved.Get()}});
    recorder.SetProgram(m_blur);
    recorder.SetTexture(0, m_samples.Get(), Samplers::Nearest);
    recorder.SetTexture(1, m_viewDepths.Get(), Samplers::Nearest);
    recorder.DrawFullScreen();
}

} // namespace UI::Gx
