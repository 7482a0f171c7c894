#version 450 core
#include "Aperture.glsl"

layout(location = 0) in vec4 Color;
layout(location = 0) out vec4 Result;

void main() {
    Result = vec4(AsTransmission(Color.rgb), Color.a);
}
