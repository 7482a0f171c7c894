#version 450 core

// Upsamples a level of the bloom and blends it over the next finer one. Each level thus weighs less than the one before, as the glare
// in a lens or an eye does.

layout(binding = 0) uniform sampler2D Source;

layout(location = 0) in vec2 Coordinate;
layout(location = 0) out vec4 Result;

const float CoarserShare = 0.62;

void main() {
    vec2 texel = 1.0 / vec2(textureSize(Source, 0));
    vec3 sum = vec3(0.0);
    for (int corner = 0; corner < 4; ++corner)
        sum += textureLod(Source, Coordinate + texel * (vec2(corner & 1, corner >> 1) * 1.5 - 0.75), 0.0).rgb;
    Result = vec4(sum / 4.0, CoarserShare);
}
