// For vertex shaders.
#include "View.glsl"

// What CommandRecorder::SetObjectMatrix was given. It steps with the instance, so any shader can be drawn instanced.
layout(location = OBJECT_MATRIX) in mat4 ObjectMatrix;

// Passes that draw the same mesh through ObjectToClip get the same depth.
invariant gl_Position;

vec4 ObjectToClip(vec3 position) {
    return ViewProjection * (ObjectMatrix * vec4(position, 1.0));
}
