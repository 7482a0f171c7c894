// For fragment shaders.
#include "../Common/Material.glsl"

// The white point is not adapted, so white does not come out as (1, 1, 1).
const mat3 PictureToAcesCg = mat3(0.60314, 0.07005, 0.02215, 0.32630, 0.91992, 0.11606, 0.04803, 0.01277, 0.94097);
const vec3 WhiteSurface = PictureToAcesCg * vec3(1.0);

// The base colour times the picture, in ACEScg.
vec3 MaterialColorAt(vec2 coordinate) {
    vec3 picture = PictureToAcesCg * texture(MaterialPicture, coordinate).rgb / WhiteSurface;
    return max(Material.HasPicture ? Material.BaseColor * picture : Material.BaseColor, 0.0);
}

// What a glowing surface may write, in candela per square metre. Half floats end not far above it.
vec4 Glow(vec3 luminance) {
    return vec4(clamp(luminance, 0.0, 60000.0), 1.0);
}
