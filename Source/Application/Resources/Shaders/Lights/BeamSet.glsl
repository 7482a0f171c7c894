#include "LightTiles.glsl"
#include "VarianceShadow.glsl"

// A set of beams or lasers, as UI::Gx::LightSet::Bind provides it. All is in world space and metres.

// As UI::Gx::BeamLightRecord.
struct BeamLight {
    vec3 Candela; // At the peak of the beam, in ACEScg.
    bool IsLit;
    vec3 Apex; // Where the rays meet, behind the lens.
    float ConeAngle; // The full angle across the images, in radians.
    vec3 LensCenter;
    float Length;
    vec3 Direction; // Of length 1.
    float ApertureExtent; // The side of the square at the lens that the images cover.
    mat4 ViewProjection;
    mat4 TextureMatrix; // After the division by w, xy is the place in the images and z is 0 at the lens.
    mat4 ShadowMatrix; // The same for the shadow map.
    vec4 Planes[6]; // Left, right, bottom, top, lens and end. Inside, dot(plane, vec4(point, 1)) is positive.
    int Layer; // Of the image, the shadow map and the aperture layout.
    int IntensityLayer; // -1 for a laser, whose intensity is 1 everywhere.
    int ApertureCount; // 1 when the apertures are merged.
    bool HasRoundApertures;
    bool IsMerged; // The image holds only the apertures' mean colour.
    bool IsCircular; // The circle in the square of the images holds all the light.
    int SampleCount; // For a ray through haze.
    int StepDivisor;
};

// Only the lit beams.
layout(std430, binding = 0) readonly buffer BeamRecords { BeamLight Beams[]; };

layout(std430, binding = 3) readonly buffer ApertureLayouts {
    uint AperturesPerLayer;
    vec4 Apertures[];
};

layout(binding = 10) uniform sampler2DArray BeamIntensities; // Square roots. 128 texels wide, with mip levels.
layout(binding = 11) uniform sampler2DArray BeamImages; // Colours. 128 to 1024 texels wide, with mip levels.
layout(binding = 12) uniform sampler2DArray BeamShadows; // The distance from the apex and, but for lasers, its square.

// The part of the image that an aperture takes: its centre in xy and its size in zw, as texture coordinates.
vec4 ApertureOf(uint beam, int aperture) {
    return Apertures[uint(Beams[beam].Layer) * AperturesPerLayer + uint(aperture)];
}

vec2 BeamShadowTexel(uint beam, vec3 point) {
    vec4 projected = Beams[beam].ShadowMatrix * vec4(point, 1.0);
    return textureLod(BeamShadows, vec3(projected.xy / projected.w, float(Beams[beam].Layer)), 0.0).xy;
}

// From 0 in full shadow to 1. The point must lie in the beam.
float BeamShadow(uint beam, vec3 point) {
    return VarianceShadow(BeamShadowTexel(beam, point), distance(point, Beams[beam].Apex));
}

float LaserShadow(uint beam, vec3 point) {
    return step(0.98 * distance(point, Beams[beam].Apex) - 0.05, BeamShadowTexel(beam, point).x);
}
