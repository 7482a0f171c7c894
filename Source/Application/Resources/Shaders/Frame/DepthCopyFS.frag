#version 450 core

layout(binding = 0) uniform sampler2D Depth;
layout(location = 0) in vec2 Coordinate;

void main() {
    gl_FragDepth = textureLod(Depth, Coordinate, 0.0).r;
}
