#version 450 core
#include "SurfaceVertex.glsl"

void main() {
    EmitSurface();
}
