#version 450 core
#include "Screen.glsl"

// The share of the surroundings that a surface sees, judged by the surfaces near it in the picture.

// Of a tile of the frame: where the target's texel 0 lies in the whole frame, and the whole frame's size, in texels of
// the target.
layout(std140, binding = FRAGMENT_CONSTANTS) uniform OcclusionConstants {
    vec2 TileOrigin;
    vec2 FrameSize;
};

layout(binding = 0) uniform sampler2D ViewDepths;
layout(binding = 1) uniform sampler2D Normals;

layout(location = 0) in vec2 Coordinate;
layout(location = 0) out vec4 Result;

const int SampleCount = 6;
const float Reach = 0.8; // Metres.
const float GoldenAngle = 2.39996;

void main() {
    float depth = textureLod(ViewDepths, Coordinate, 0.0).r;
    vec3 center = ViewPointAt(Coordinate, depth);
    vec3 normal = mat3(View) * textureLod(Normals, Coordinate, 0.0).xyz;
    float pixel = PixelSizeAt(depth);
    float radius = min(Reach / pixel, 0.15 * FrameSize.y);

    float hidden = 0.0;
    for (int index = 0; index < SampleCount; ++index) {
        float turn = float(index * 9 + InterleavedIndex(gl_FragCoord.xy));
        vec2 direction = vec2(cos(turn * GoldenAngle), sin(turn * GoldenAngle));
        vec2 offset = round(direction * (1.0 + radius * turn / float(9 * SampleCount)));
        vec2 place = clamp(gl_FragCoord.xy + offset, 0.5 - TileOrigin, FrameSize - TileOrigin - 0.5) / ViewportSize;
        vec3 toOther = ViewPointAt(place, textureLod(ViewDepths, place, 0.0).r) - center;
        float range = max(length(toOther), 1e-4);
        hidden += max(dot(toOther, normal) - pixel, 0.0) / range * (1.0 - smoothstep(Reach, 2.0 * Reach, range));
    }
    Result = vec4(max(1.0 - 2.0 * hidden / float(SampleCount), 0.15));
}
