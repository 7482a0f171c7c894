#version 450 core
#include "../Common/Object.glsl"

layout(location = POSITION) in vec3 VertexPosition;

void main() {
    gl_Position = ObjectToClip(VertexPosition);
}
