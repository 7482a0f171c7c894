#version 450 core
#include "SurfaceFragment.glsl"

layout(location = 0) out vec4 First;
layout(location = 1) out vec4 Second;

void main() {
    PackSurface(BodySurface(), First, Second);
}
