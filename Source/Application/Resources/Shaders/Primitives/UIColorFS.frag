#version 450 core
#include "PrimitiveFragment.glsl"

layout(location = 0) out vec4 Result;

void main() {
    if (IsInvisible(Color.a))
        discard;
    Result = Color;
}
