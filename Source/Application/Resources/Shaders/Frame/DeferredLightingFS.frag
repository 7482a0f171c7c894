#version 450 core
// Variants: - | USE_SHARED_APERTURE_ONLY | USE_SEPARATE_APERTURES_ONLY
#include "BeamShading.glsl"
#include "DeferredPoint.glsl"

layout(location = 0) out vec4 Result;

void main() {
    Result = vec4(Bounded(ShadeWithBeams(PointInSight(), false)), 0.0);
}
