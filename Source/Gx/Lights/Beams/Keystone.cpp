/*
 * Places a picture in a beam's image and makes the vertices that draw it there. One function finds
 * the corners for a projector, another for a display, and MapPicture takes either set. All three
 * rely on the same order of corners.
 */
#include "Gx/Lights/Beams/Keystone.h"

namespace UI::Gx {
namespace {

/// Scales an edge about the point where it crosses the vertical axis, or else the horizontal one.
void ScaleEdge(Vector2f& first, Vector2f& second, float Vector2f::*along, float factor) {
    // An edge whose ends coincide or have changed sides stays as it is, which also keeps the
    // divisor below from zero.
    if (first.*along >= second.*along)
        return;
    const Vector2f pivot = Lerp(first, second, first.*along / (first.*along - second.*along));
    first = Lerp(pivot, first, factor);
    second = Lerp(pivot, second, factor);
}

} // namespace

PictureCorners GetProjectedCorners(float aspect, Vector2f scale, Vector2f keystone) {
    const Vector2f half = aspect < 1 ? Vector2f(aspect, 1) : Vector2f(1, 1 / aspect);
    // Keystone narrows and does not widen: at aspect 2 and a keystone.y of 0.5, the bottom shrinks
    // to 1 - 0.5 × 0.5 = 0.75 while the top keeps 1.
    const float top = half.x * (1 + std::min(keystone.y, 0.0f) * half.y);
    const float bottom = half.x * (1 - std::max(keystone.y, 0.0f) * half.y);
    const auto corner = [&](float x, float side) {
        const float lean = x < 0 ? std::max(keystone.x, 0.0f) : std::min(keystone.x, 0.0f);
        return Vector2f(x, side * half.y * (1 + x * lean));
    };
    PictureCorners corners{corner(-bottom, -1), corner(-top, 1), corner(bottom, -1), corner(top, 1)};
    auto& [bottomLeft, topLeft, bottomRight, topRight] = corners;
    ScaleEdge(topLeft, topRight, &Vector2f::x, scale.x);
    ScaleEdge(bottomLeft, bottomRight, &Vector2f::x, scale.x);
    ScaleEdge(bottomLeft, topLeft, &Vector2f::y, scale.y);
    ScaleEdge(bottomRight, topRight, &Vector2f::y, scale.y);
    return corners;
}

PictureCorners GetSegmentCorners(Vector2f segment, Vector2f scale) {
    const Vector2f topRight = Vector2f(1, 1) - segment * 2;
    const Vector2f bottomLeft = topRight - scale * 2;
    return {bottomLeft, {bottomLeft.x, topRight.y}, {topRight.x, bottomLeft.y}, topRight};
}

std::array<ApertureVertex, 4> MapPicture(const PictureCorners& corners) {
    const Vector2f rising = corners[3] - corners[0];
    const Vector2f falling = corners[2] - corners[1];
    const float turn = Cross(rising, falling);
    const Vector2f crossing =
        turn != 0 ? corners[0] + rising * (Cross(corners[1] - corners[0], falling) / turn) : Vector2f();

    std::array<ApertureVertex, 4> vertices;
    for (std::size_t index = 0; index < corners.size(); ++index) {
        const float opposite = Distance(crossing, corners[3 - index]);
        // The whole diagonal over its part beyond the crossing: 2 at the corners of a
        // parallelogram, and more at a corner that lies farther out than its opposite. The texture
        // coordinates carry it as a factor, so that dividing by the interpolated q gives true
        // perspective.
        const float q = (Distance(crossing, corners[index]) + opposite) / std::max(opposite, 0.0001f);
        vertices[index] = {corners[index], {index >= 2 ? q : 0, index % 2 == 0 ? q : 0, 0, q}};
    }
    return vertices;
}

} // namespace UI::Gx
