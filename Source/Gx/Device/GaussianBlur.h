#pragma once

#include "Primitives/PixelRectangle.h"

#include <span>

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

/// One area of a texture that is blurred as if it were a texture of its own.
struct GaussianBlurArea {
    PixelRectangle Area;
    int Radius = 1; ///< As in `GaussianBlurOptions`.
};

/// Blurs each area of `source` along x into the same area of `temporary`, and that along y back into `source`, in two
/// passes over all the areas, which do not overlap. Texels beyond an area read as its edge. The two textures have one
/// size. Needs the render lock.
void RenderGaussianBlurOfAreas(CommandBuffer& buffer, RenderResources& resources, const Texture& source,
                               const Texture& temporary, std::span<const GaussianBlurArea> areas);

} // namespace UI::Gx
