#version 450 core
#include "../Common/Bindings.glsl"
#include "Hdr.glsl"

// One texel: the luminance that the automatic exposure puts half way to white.

layout(std140, binding = FRAGMENT_CONSTANTS) uniform AdaptationConstants {
    float Progress; // How far this frame goes from the last value to its own.
};

layout(binding = 0) uniform sampler2D Thumbnail;
layout(binding = 1) uniform sampler2D Previous;

layout(location = 0) out vec4 Result;

void main() {
    ivec2 size = textureSize(Thumbnail, 0);
    float sum = 0.0;
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x)
            sum += LuminanceOf(texelFetch(Thumbnail, ivec2(x, y), 0).rgb);
    }
    float wanted = clamp(10.0 * sum / float(size.x * size.y), 50.0, 1000.0);
    float previous = max(texelFetch(Previous, ivec2(0), 0).r, 1.0);
    Result = vec4(previous * pow(wanted / previous, Progress));
}
