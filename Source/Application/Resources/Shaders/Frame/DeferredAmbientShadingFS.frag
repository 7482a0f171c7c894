#version 450 core
// Variants: - | SSAO
#include "AmbientShading.glsl"
#include "Bilateral.glsl"
#include "DeferredPoint.glsl"

layout(binding = 3) uniform sampler2D Openness;
layout(binding = 4) uniform sampler2D OpennessDepths;

layout(location = 0) out vec4 Result;

void main() {
    ShadedPoint point = PointInSight();
    Result = vec4(Bounded(ShadeWithAmbient(point)), 0.0);
#ifdef SSAO
    Result *= Upsampled(Openness, OpennessDepths, Coordinate, point.Depth).r;
#endif
}
