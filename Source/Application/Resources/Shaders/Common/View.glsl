#include "Bindings.glsl"

// What CommandRecorder::SetView and SetViewport were given.
layout(std140, binding = VIEW_CONSTANTS) uniform ViewConstants {
    mat4 View;
    mat4 Projection;
    mat4 ViewProjection;
    mat4 InverseView;
    mat4 InverseProjection;
    vec2 ViewportOrigin; // Pixels.
    vec2 ViewportSize;
};

vec3 EyePosition() {
    return InverseView[3].xyz;
}

bool IsOrthographic() {
    return Projection[2][3] == 0.0;
}

// The view-space point at a texture coordinate of the viewport, whose y runs down, and a value of the depth buffer.
vec3 ViewPositionAt(vec2 coordinate, float depth) {
    vec4 position = InverseProjection * vec4(coordinate.x * 2.0 - 1.0, 1.0 - coordinate.y * 2.0, depth, 1.0);
    return position.xyz / position.w;
}
