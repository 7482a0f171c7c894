#version 450 core
#include "Bilateral.glsl"
#include "Screen.glsl"

layout(binding = 0) uniform sampler2D Source;
layout(binding = 1) uniform sampler2D SourceDepths;
layout(binding = 2) uniform sampler2D Depths;

layout(location = 0) in vec2 Coordinate;
layout(location = 0) out vec4 Result;

void main() {
    Result = Upsampled(Source, SourceDepths, Coordinate, ViewDepth(texelFetch(Depths, ivec2(gl_FragCoord.xy), 0).r));
}
