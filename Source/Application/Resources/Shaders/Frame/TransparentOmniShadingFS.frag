#version 450 core
#include "SphereShading.glsl"
#include "TransparentPoint.glsl"

layout(location = 0) out vec4 Result;

void main() {
    Result = vec4(Bounded(ShadeWithSpheres(PointInSight())) * BodyOpacity(), 0.0);
}
