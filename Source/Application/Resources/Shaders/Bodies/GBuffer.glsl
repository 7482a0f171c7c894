// The G-buffer. Target 0 holds the albedo and the metallic share, and target 1 the normal and the roughness.
// Their formats are in UI::Gx::GBuffer. Where the depth is 1 there is no surface.

struct Surface {
    vec3 Albedo; // The share of each ACEScg channel that it reflects.
    float Metallic;
    vec3 Normal; // In world space, on the viewer's side.
    float Roughness;
};

void PackSurface(Surface surface, out vec4 first, out vec4 second) {
    first = vec4(surface.Albedo, surface.Metallic);
    second = vec4(surface.Normal, surface.Roughness);
}

Surface UnpackSurface(vec4 first, vec4 second) {
    return Surface(first.rgb, first.a, second.xyz, second.w);
}
