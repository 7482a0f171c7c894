/*
 * Builds projections for row vectors: translation stands in the last row, and the left factor of a
 * product applies first.
 */
#include "Primitives/Projections.h"

#include <cmath>

namespace UI::Gx {

// w becomes -z. With near 1 and far 3, a point at z = -3 gets 4.5 - 1.5 = 3, and divided by w = 3
// that is depth 1.
Matrix4f PerspectiveProjection(float verticalFieldOfView, float aspectRatio, float near, float far) {
    const float scale = 1 / std::tan(verticalFieldOfView / 2);
    return {{scale / aspectRatio, 0, 0, 0},
            {0, scale, 0, 0},
            {0, 0, far / (near - far), -1},
            {0, 0, near * far / (near - far), 0}};
}

Matrix4f OrthographicProjection(float width, float height, float near, float far) {
    return {{2 / width, 0, 0, 0}, {0, 2 / height, 0, 0}, {0, 0, 1 / (near - far), 0}, {0, 0, near / (near - far), 1}};
}

Matrix4f PixelProjection(float width, float height) {
    return {{2 / width, 0, 0, 0}, {0, -2 / height, 0, 0}, {0, 0, 1, 0}, {-1, 1, 0, 1}};
}

Vector3f ProjectToViewport(const Support::PixelRectangle& viewport, const Matrix4f& viewProjection,
                           const Vector3f& point) {
    const Vector3f normalized = viewProjection.TransformProjected(point);
    return {(normalized.x * 0.5f + 0.5f) * viewport.Width + viewport.Left,
            viewport.Bottom() - (normalized.y * 0.5f + 0.5f) * viewport.Height, -0.5f - normalized.z * 0.5f};
}

Matrix4f ZoomTo(const Support::PixelRectangle& area, const Support::PixelRectangle& viewport) {
    const float width = static_cast<float>(area.Width);
    const float height = static_cast<float>(area.Height);
    // The area must not be empty, as its size divides. In a viewport 800 wide, an area from 100 to
    // 300 spans -0.75 to -0.25 in clip space; scaling by 4 and moving by 2 makes that -1 to 1.
    return Matrix4f::Scaling(viewport.Width / width, viewport.Height / height, 1) *
           Matrix4f::Translation((viewport.Width - area.Left - area.Right()) / width,
                                 (area.Top + area.Bottom() - viewport.Height) / height, 0);
}

} // namespace UI::Gx
