#version 450 core
#include "../Common/Object.glsl"

// Hands on four values a vertex: a colour, or a projective texture coordinate.

layout(location = POSITION) in vec2 Position;
layout(location = EXTRA) in vec4 VertexValue;

layout(location = 0) out vec4 Value;

void main() {
    Value = VertexValue;
    gl_Position = ObjectToClip(vec3(Position, 0.0));
}
