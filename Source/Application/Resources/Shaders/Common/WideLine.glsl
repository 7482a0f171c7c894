#include "View.glsl"

// Moves a clip-space point along its line to the near plane, if it lies before that.
vec4 ClipToNearPlane(vec4 point, vec4 other) {
    return point.z < 0.0 && other.z > 0.0 ? mix(point, other, point.z / (point.z - other.z)) : point;
}

// One corner of the rectangle that draws a line `width` pixels wide. `point` and `other` are the line's ends in clip
// space, and `side` is 1 or -1. `along` gets the corner's distance from the start in pixels.
//
// A thin line covers its first pixel and not its last, so that a strip covers no pixel twice. A wide one has square
// caps, which close its corners.
vec4 WidenLine(vec4 point, vec4 other, bool isEnd, float side, float width, out float along) {
    along = 0.0;
    vec4 near = ClipToNearPlane(point, other);
    vec4 far = ClipToNearPlane(other, point);
    if (near.w <= 0.0 || far.w <= 0.0)
        return point;

    vec2 toOther = (far.xy / far.w - near.xy / near.w) * ViewportSize / 2.0;
    float pixels = length(toOther);
    vec2 direction = pixels > 0.0 ? toOther / (isEnd ? -pixels : pixels) : vec2(1.0, 0.0);

    float radius = max(width, 1.0) / 2.0;
    float overhang = isEnd && width > 1.5 ? radius : -radius;
    vec2 offset = direction * overhang + vec2(-direction.y, direction.x) * side * radius;
    along = isEnd ? pixels : 0.0;
    return vec4(near.xy + offset * 2.0 / ViewportSize * near.w, near.zw);
}
