#pragma once

namespace UI::Gx {

class CommandBuffer;
class RenderResources;
class Texture;

struct GaussianBlurOptions {
    int Radius = 1; ///< Texels to each side; the curve's standard deviation is half of it.
    int TargetLayer = 0;
    bool ClampToHalfFloat = false; ///< For a source of half floats, which may hold infinities.
};

/// Blurs `source` along x into `temporary`, and that along y into `target`, which may be the source. All three have one
/// size. Needs the render lock.
void RenderGaussianBlur(CommandBuffer& buffer, RenderResources& resources, const Texture& source,
                        const Texture& temporary, const Texture& target, const GaussianBlurOptions& options);

} // namespace UI::Gx
