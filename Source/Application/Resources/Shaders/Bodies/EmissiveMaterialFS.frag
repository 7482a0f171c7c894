#version 450 core
#include "SurfaceFragment.glsl"

layout(location = 0) out vec4 Result;

void main() {
    Result = Glow(MaterialColorAt(PictureCoordinate) * Material.Luminance);
}
