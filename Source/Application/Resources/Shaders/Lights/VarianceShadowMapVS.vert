#version 450 core
#include "../Common/Object.glsl"

layout(location = POSITION) in vec3 Position;

layout(location = 0) out vec3 FromLight;

void main() {
    FromLight = (View * (ObjectMatrix * vec4(Position, 1.0))).xyz;
    gl_Position = ObjectToClip(Position);
}
