#include "../Common/View.glsl"

// From pixels to the world.

const float Pi = 3.14159265;

// In metres in front of the eye, from a value of the depth buffer.
float ViewDepth(float depth) {
    return IsOrthographic() ? (Projection[3][2] - depth) / Projection[2][2]
                            : Projection[3][2] / (depth + Projection[2][2]);
}

// The view-space point at a texture coordinate and a view depth. The projection may be off centre, as it is for a tile
// of a frame.
vec3 ViewPointAt(vec2 coordinate, float viewDepth) {
    vec2 clip = vec2(coordinate.x * 2.0 - 1.0, 1.0 - coordinate.y * 2.0);
    vec2 scale = vec2(Projection[0][0], Projection[1][1]);
    if (IsOrthographic())
        return vec3((clip - vec2(Projection[3][0], Projection[3][1])) / scale, -viewDepth);
    return vec3((clip + vec2(Projection[2][0], Projection[2][1])) / scale * viewDepth, -viewDepth);
}

vec3 WorldPointAt(vec2 coordinate, float viewDepth) {
    return (InverseView * vec4(ViewPointAt(coordinate, viewDepth), 1.0)).xyz;
}

vec3 TowardsViewer(vec3 point) {
    return IsOrthographic() ? InverseView[2].xyz : normalize(EyePosition() - point);
}

// The metres that a pixel covers.
float PixelSizeAt(float viewDepth) {
    return 2.0 * (IsOrthographic() ? 1.0 : viewDepth) / (Projection[1][1] * ViewportSize.y);
}

// From 0 to 8, such that any three by three pixels hold each number once. A pass that spreads its samples by it has
// nine times as many after "BilateralBlurFS", and no noise.
int InterleavedIndex(vec2 pixel) {
    const int order[9] = int[](0, 7, 3, 6, 5, 2, 4, 1, 8);
    ivec2 cell = ivec2(pixel) % 3;
    return order[cell.y * 3 + cell.x];
}

float InterleavedOffset(vec2 pixel) {
    return (float(InterleavedIndex(pixel)) + 0.5) / 9.0;
}
