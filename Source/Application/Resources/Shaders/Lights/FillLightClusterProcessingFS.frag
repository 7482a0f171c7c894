#version 450 core

// A beam's share of its cluster's colour: its light times the mean of its image.

layout(binding = 0) uniform sampler2DArray BeamImages;

layout(location = 0) flat in vec3 Lux;
layout(location = 1) flat in int Layer;

layout(location = 0) out vec4 Result;

void main() {
    int level = textureQueryLevels(BeamImages) - 1;

    // One filtered tap stands for four texels.
    int taps = textureSize(BeamImages, level).x / 2;
    vec3 sum = vec3(0.0);
    for (int y = 0; y < taps; ++y) {
        for (int x = 0; x < taps; ++x)
            sum += textureLod(BeamImages, vec3((vec2(x, y) + 0.5) / float(taps), float(Layer)), float(level)).rgb;
    }
    Result = vec4(Lux * sum / float(taps * taps), 1.0);
}
