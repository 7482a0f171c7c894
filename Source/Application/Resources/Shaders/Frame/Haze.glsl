#include "../Lights/SmokeBoxes.glsl"
#include "Hdr.glsl"
#include "Screen.glsl"

// How haze scatters light.

#ifdef SMOKE_BOX_COUNT_1
#define BOX_COUNT 1
#else
#define BOX_COUNT SmokeBoxCount
#endif

layout(binding = 1) uniform sampler2D GlassDepths;
layout(binding = 2) uniform sampler2D GlassTransmission;

// The share of the light that is scattered in each metre.
float ScatteringAt(vec3 point) {
    const float AtFullDensity = 0.3;
    const vec3 NoisePeriod = vec3(8.0, 5.0, 7.0); // Metres.

    // In periods for each unit of the clock, which add up to whole periods when it starts again.
    const vec3 Drift = vec3(0.024, -0.014, 0.011);

    float noise = textureLod(VolumetricNoise, point / NoisePeriod + fract(Drift * AnimationClock), 0.0).r;
    noise = smoothstep(0.2, 0.8, noise); // Parts the billows from the gaps, and keeps the mean.
    float density = 0.0;
    for (int box = 0; box < BOX_COUNT; ++box) {
        vec3 inward = 1.0 - abs((SmokeBoxes[box].WorldToBox * vec4(point, 1.0)).xyz);
        vec3 fade = smoothstep(0.0, SmokeBoxes[box].EdgeFade, inward);
        density += SmokeBoxes[box].Density * fade.x * fade.y * fade.z *
                   mix(2.0 * noise, 1.0, SmokeBoxes[box].Uniformity);
    }
    return AtFullDensity * density;
}

// Henyey and Greenstein's share for each steradian, by the cosine of the angle through which the light turns.
float Phase(float cosine) {
    const float forward = 0.3;
    float spread = 1.0 + forward * forward - 2.0 * forward * cosine;
    return (1.0 - forward * forward) / (4.0 * Pi) * inversesqrt(spread) / spread;
}

// The nearest transparent surface of a pixel, which dims the haze behind it.
struct Glass {
    float Depth;
    vec3 Transmission;
};

Glass GlassAt(vec2 coordinate) {
#ifdef TRANSP
    return Glass(ViewDepth(textureLod(GlassDepths, coordinate, 0.0).r),
                 textureLod(GlassTransmission, coordinate, 0.0).rgb);
#else
    return Glass(0.0, vec3(1.0));
#endif
}

// At a pixel of the targets, which the glass covers whatever the viewport: a tile may draw with the whole frame's.
Glass GlassAtPixel(vec2 pixel) {
#ifdef TRANSP
    return GlassAt(pixel / vec2(textureSize(GlassDepths, 0)));
#else
    return Glass(0.0, vec3(1.0));
#endif
}

vec3 SeenThrough(Glass glass, float viewDepth) {
    return viewDepth > glass.Depth ? glass.Transmission : vec3(1.0);
}
