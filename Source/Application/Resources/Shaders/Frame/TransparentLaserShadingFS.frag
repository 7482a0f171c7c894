#version 450 core
#include "BeamShading.glsl"
#include "TransparentPoint.glsl"

layout(location = 0) out vec4 Result;

void main() {
    Result = vec4(Bounded(ShadeWithBeams(PointInSight(), true)) * BodyOpacity(), 0.0);
}
