#include "../Common/Bindings.glsl"

// The boxes of haze, as UI::Gx::AtmosphericLight::Bind provides them.

struct SmokeBox {
    mat4 WorldToBox; // The box is the cube from -1 to 1.
    float Density;
    float Uniformity; // 1 - variation.
    float EdgeFade; // From 0.2 to 0.8: the share of the way from a face to the centre over which the haze thickens.
};

layout(std140, binding = ATMOSPHERE_CONSTANTS) uniform AtmosphereConstants {
    SmokeBox SmokeBoxes[4];
    int SmokeBoxCount;
    float MarchLength; // Metres from the eye to the farthest corner in front of it.
    float AnimationClock;
};

// From 0 to 1 about a mean of 0.5. It repeats with a period of 1.
layout(binding = 13) uniform sampler3D VolumetricNoise;
