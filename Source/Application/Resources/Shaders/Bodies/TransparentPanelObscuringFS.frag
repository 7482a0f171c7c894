#version 450 core
#include "Panel.glsl"

layout(location = 4) in vec2 Cell;
layout(location = 0) out vec4 Result;

void main() {
    Result = vec4(vec3(1.0 - texture(PanelMask, Cell).a), 1.0);
}
