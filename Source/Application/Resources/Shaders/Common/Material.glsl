#include "Bindings.glsl"

// What CommandRecorder::SetMaterial was given.
layout(std140, binding = MATERIAL_CONSTANTS) uniform MaterialConstants {
    vec3 BaseColor; // Linear ACEScg.
    float Opacity;
    float Roughness;
    float Metallic;
    float Luminance; // Candela per square metre.
    bool MapsByPosition;
    bool HasPicture;
    float Tint;
    float Frost;
    mat4 TextureMatrix;
} Material;

layout(binding = MATERIAL_PICTURE) uniform sampler2D MaterialPicture;
