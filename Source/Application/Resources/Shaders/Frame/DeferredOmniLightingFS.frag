#version 450 core
#include "DeferredPoint.glsl"
#include "SphereShading.glsl"

layout(location = 0) out vec4 Result;

void main() {
    Result = vec4(Bounded(ShadeWithSpheres(PointInSight())), 0.0);
}
