#pragma once

#include "Core/Types/Composite/Matrix4f.h"
#include "Core/Vocabulary.h"
#include "Primitives/PixelRectangle.h"

// The camera looks along -z, and depth runs from 0 at the near plane to 1 at the far one.
namespace UI::Gx {

/// `verticalFieldOfView` is in radians, and `aspectRatio` is width / height.
Matrix4f PerspectiveProjection(float verticalFieldOfView, float aspectRatio, float near, float far);

Matrix4f OrthographicProjection(float width, float height, float near, float far);

/// For drawing in pixels: (0, 0) is the top left corner, y runs down, and z is the depth as it stands.
Matrix4f PixelProjection(float width, float height);

/// Follows a projection, so that an area of the viewport fills clip space.
Matrix4f ZoomTo(const Support::PixelRectangle& area, const Support::PixelRectangle& viewport);

/// Where a point of the world appears, in window pixels. z is -0.5 - depth / 2, so that it grows towards the viewer.
Vector3f ProjectToViewport(const Support::PixelRectangle& viewport, const Matrix4f& viewProjection,
                           const Vector3f& point);

} // namespace UI::Gx
