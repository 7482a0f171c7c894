#version 450 core
#include "BeamShading.glsl"
#include "DeferredPoint.glsl"

layout(location = 0) out vec4 Result;

void main() {
    Result = vec4(Bounded(ShadeWithBeams(PointInSight(), false)), 0.0);
}
