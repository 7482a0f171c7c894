#version 450 core
#include "../Common/Material.glsl"

layout(std140, binding = FRAGMENT_CONSTANTS) uniform DrawConstants {
    vec4 DrawColor;
};

layout(location = 0) in vec2 Coordinate;
layout(location = 0) out vec4 Result;

void main() {
    Result = DrawColor * vec4(texture(MaterialPicture, Coordinate).rgb, 1.0);
}
