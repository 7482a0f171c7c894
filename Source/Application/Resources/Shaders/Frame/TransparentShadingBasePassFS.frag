#version 450 core
#include "AmbientShading.glsl"
#include "TransparentPoint.glsl"

layout(location = 0) out vec4 Result;

void main() {
    Result = vec4(Bounded(ShadeWithAmbient(PointInSight())) * BodyOpacity(), 0.0);
}
