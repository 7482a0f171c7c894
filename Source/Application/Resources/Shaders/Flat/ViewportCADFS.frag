#version 450 core
#include "../Common/Bindings.glsl"

layout(std140, binding = FRAGMENT_CONSTANTS) uniform DrawConstants {
    vec4 DrawColor;
};

layout(location = 0) out vec4 Result;

void main() {
    Result = DrawColor;
}
