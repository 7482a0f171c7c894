// For vertex shaders: what "SurfaceFragment.glsl" takes.
#include "../Common/Material.glsl"
#include "../Common/Object.glsl"

layout(location = POSITION) in vec3 VertexPosition;
layout(location = NORMAL) in vec3 VertexNormal;
layout(location = TEXTURE_COORDINATE) in vec2 VertexCoordinate;

layout(location = 0) out vec3 WorldPosition;
layout(location = 1) out vec3 WorldNormal;
layout(location = 2) out vec2 PictureCoordinate;
layout(location = 3) out vec3 Droplet;

void EmitSurface() {
    // The cofactors turn normals rightly under any scale, and need no division.
    mat3 axes = mat3(ObjectMatrix);
    WorldNormal = mat3(cross(axes[1], axes[2]), cross(axes[2], axes[0]), cross(axes[0], axes[1])) * VertexNormal;
    WorldPosition = (ObjectMatrix * vec4(VertexPosition, 1.0)).xyz;

    vec3 mapped = Material.MapsByPosition ? VertexPosition : vec3(VertexCoordinate, 0.0);
    PictureCoordinate = (Material.TextureMatrix * vec4(mapped, 1.0)).xy;
    Droplet = vec3(0.0, 0.0, 1.0);
    gl_Position = ObjectToClip(VertexPosition);
}
