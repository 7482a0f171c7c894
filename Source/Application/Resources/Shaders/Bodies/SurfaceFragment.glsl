// For the fragment shaders of bodies and of water. Call its functions outside loops and branches.
#include "../Common/View.glsl"
#include "GBuffer.glsl"
#include "MaterialColor.glsl"

layout(location = 0) in vec3 WorldPosition;
layout(location = 1) in vec3 WorldNormal;
layout(location = 2) in vec2 PictureCoordinate;
layout(location = 3) in vec3 Droplet; // The place in a droplet's square, from -1 to 1, and its alpha.

// Normals and windings may face either way, so the triangle itself tells which side is in sight.
vec3 NormalTowardsViewer() {
    vec3 toViewer = IsOrthographic() ? InverseView[2].xyz : EyePosition() - WorldPosition;
    vec3 face = cross(dFdx(WorldPosition), dFdy(WorldPosition));
    if (dot(face, face) == 0.0)
        face = toViewer;
    face = dot(face, toViewer) < 0.0 ? -face : face;
    vec3 normal = dot(WorldNormal, WorldNormal) > 0.0 ? WorldNormal : face;
    return normalize(dot(normal, face) < 0.0 ? -normal : normal);
}

Surface BodySurface() {
    return Surface(min(MaterialColorAt(PictureCoordinate) / WhiteSurface, 1.0), clamp(Material.Metallic, 0.0, 1.0),
                   NormalTowardsViewer(), clamp(Material.Roughness, 0.0, 1.0));
}

// 1 for a body, and a soft disc for a droplet.
float BodyCoverage() {
    return clamp(Droplet.z, 0.0, 1.0) * (1.0 - smoothstep(0.0, 1.0, dot(Droplet.xy, Droplet.xy)));
}

// The share of the light falling on it that the surface scatters.
float BodyOpacity() {
    return clamp(Material.Opacity, 0.0, 1.0) * BodyCoverage();
}
