#version 450 core
#include "Bilateral.glsl"
#include "Hdr.glsl"

// The mean of three by three texels, which joins their interleaved samples.

layout(binding = 0) uniform sampler2D Source;
layout(binding = 1) uniform sampler2D ViewDepths;

layout(location = 0) out vec4 Result;

void main() {
    ivec2 center = ivec2(gl_FragCoord.xy);
    ivec2 size = textureSize(Source, 0);
    ivec2 first = max(min(center - 1, size - 3), 0);
    float depth = texelFetch(ViewDepths, center, 0).r;
    vec4 sum = vec4(0.0);
    float total = 0.0;
    for (int tap = 0; tap < 9; ++tap) {
        ivec2 texel = min(first + ivec2(tap % 3, tap / 3), size - 1);
        float weight = DepthLikeness(depth, texelFetch(ViewDepths, texel, 0).r);
        vec4 value = texelFetch(Source, texel, 0);
        sum += weight * vec4(Bounded(value.rgb), value.a);
        total += weight;
    }
    Result = sum / total;
}
