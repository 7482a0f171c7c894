#version 450 core
#include "Screen.glsl"

// The view depth of a block of pixels. Blocks take their nearest and their farthest in turn, so that both sides of an
// edge find a texel of their own.

layout(std140, binding = FRAGMENT_CONSTANTS) uniform DownsamplingConstants { int Divisor; };
layout(binding = 0) uniform sampler2D Depth;

layout(location = 0) in vec2 Coordinate;
layout(location = 0) out vec4 Result;

void main() {
    ivec2 size = textureSize(Depth, 0);
    ivec2 first = ivec2(Coordinate * vec2(size) - 0.5 * float(Divisor - 1));
    float nearest = 1.0;
    float farthest = 0.0;
    for (int corner = 0; corner < 4; ++corner) {
        ivec2 texel = first + ivec2(corner & 1, corner >> 1) * (Divisor - 1);
        float depth = texelFetch(Depth, clamp(texel, ivec2(0), size - 1), 0).r;
        nearest = min(nearest, depth);
        farthest = max(farthest, depth);
    }
    ivec2 block = ivec2(gl_FragCoord.xy);
    Result = vec4(ViewDepth(((block.x + block.y) & 1) == 0 ? nearest : farthest));
}
