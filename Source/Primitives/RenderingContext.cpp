/*
 * Derives the combined matrix, clip planes and viewing direction together, so that they cannot
 * disagree, and computes pixel sizes from them.
 */
#include "Primitives/RenderingContext.h"

namespace UI::Gx {

RenderingContext::RenderingContext(const Support::PixelRectangle& viewport, float pixelScale, float lineWidthScale)
    : Viewport(viewport), PixelScale(pixelScale), LineWidthScale(lineWidthScale) {}

void RenderingContext::SetMatrices(const Matrix4f& view, const Matrix4f& projection) {
    View = view;
    Projection = projection;
    ViewProjection = view * projection;
    FrustumPlanes = ViewProjection.GetClipPlanes();
    ViewDirection = -view.GetColumn(2).Xyz();
}

void RenderingContext::SetVisibility(std::vector<std::uint8_t> layers, std::vector<std::uint8_t> universes) {
    LayerMask = std::move(layers);
    UniverseMask = std::move(universes);
}

std::optional<float> RenderingContext::GetScreenScale(const Vector3f& point, float size) const {
    const float w = Dot(Vector4f(point, 1), ViewProjection.GetColumn(3));
    // Written as a negation so that NaN is refused as well.
    if (!(w > 0))
        return std::nullopt;
    // The column's length is the change of clip y per metre; clip space is 2 high, hence half the
    // viewport's height.
    return size * ViewProjection.GetColumn(1).Xyz().Length() / w * Viewport.Height / 2;
}

} // namespace UI::Gx
