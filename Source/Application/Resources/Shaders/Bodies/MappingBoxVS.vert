#version 450 core
#include "../Common/Object.glsl"

layout(location = POSITION) in vec3 VertexPosition;

layout(location = 0) out vec2 Coordinate;

void main() {
    Coordinate = vec2(VertexPosition.x, 1.0 - VertexPosition.y);
    gl_Position = ObjectToClip(VertexPosition);
}
