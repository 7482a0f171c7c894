#version 450 core
#include "../Common/Bindings.glsl"

layout(std140, binding = FRAGMENT_CONSTANTS) uniform DrawConstants {
    vec4 DrawColor;
};

layout(location = 0) in vec3 ViewNormal;
layout(location = 0) out vec4 Result;

// Over the viewer's left shoulder, so that the three sides of a box differ.
const vec3 ToLight = normalize(vec3(-0.25, 0.4, 1.0));

void main() {
    float facing = abs(dot(ViewNormal, ToLight)) / max(length(ViewNormal), 1e-20);
    Result = vec4(DrawColor.rgb * mix(0.12, 0.85, facing * facing), DrawColor.a);
}
