// A lens is bright for an eye within its cone, dim beside it and dark from behind. With IMAGE_ARRAY defined, the
// image is the layer of the set's array; else it is the beam's own.

#include "Aperture.glsl"

layout(std140, binding = FRAGMENT_CONSTANTS) uniform EmissionConstants {
    vec3 Luminance;
    int Layer;
    vec3 Direction;
    float HalfAngle;
    float RimFraction; // The share of the peak that is left at the rim of the cone.
};

#ifdef IMAGE_ARRAY
layout(binding = 0) uniform sampler2DArray Image;
#define PLACE vec3(Coordinate, float(Layer))
#else
layout(binding = 0) uniform sampler2D Image;
#define PLACE Coordinate
#endif

layout(location = 0) in vec2 Coordinate;
layout(location = 1) in vec3 ToEye;
layout(location = 0) out vec4 Result;

void main() {
    const float stray = 0.2;
    float facing = clamp(dot(normalize(ToEye), Direction), -1.0, 1.0);
    float offAxis = acos(facing) / HalfAngle;
    float direct = pow(clamp(RimFraction, 0.001, 0.5), min(offAxis * offAxis, 10.0));
    Result = vec4(Luminance * texture(Image, PLACE).rgb * mix(stray, 1.0, direct) * step(0.0, facing), 1.0);
}
