#version 450 core
// Variants: - | SMOOTH_EDGES

// Copies a finished picture to an output of any size, and may blur its steps along the edges that they belong to.

layout(binding = 0) uniform sampler2D Source;

layout(location = 0) in vec2 Coordinate;
layout(location = 0) out vec4 Result;

vec3 ColorAt(vec2 offset) {
    return textureLod(Source, Coordinate + offset / vec2(textureSize(Source, 0)), 0.0).rgb;
}

float Brightness(vec3 color) {
    return sqrt(dot(color, vec3(0.3, 0.55, 0.15)));
}

vec3 Smoothed(vec3 center) {
    const float LeastContrast = 0.04;
    const float LongestReach = 3.0;

    vec4 corners = vec4(Brightness(ColorAt(vec2(-0.5, -0.5))), Brightness(ColorAt(vec2(0.5, -0.5))),
                        Brightness(ColorAt(vec2(-0.5, 0.5))), Brightness(ColorAt(vec2(0.5, 0.5))));
    float darkest = min(min(min(corners.x, corners.y), min(corners.z, corners.w)), Brightness(center));
    float brightest = max(max(max(corners.x, corners.y), max(corners.z, corners.w)), Brightness(center));
    vec2 gradient = vec2(dot(corners, vec4(-1.0, 1.0, -1.0, 1.0)), dot(corners, vec4(-1.0, -1.0, 1.0, 1.0)));
    if (brightest - darkest < max(LeastContrast, 0.12 * brightest) || length(gradient) < 1e-3)
        return center;

    // The nearer an edge runs to a row or a column, the longer are its steps.
    vec2 along = normalize(vec2(-gradient.y, gradient.x));
    float reach = 1.0 / max(min(abs(along.x), abs(along.y)), 1.0 / LongestReach);
    vec3 near = 0.5 * (ColorAt(along * 0.5) + ColorAt(along * -0.5));
    vec3 far = 0.5 * near + 0.25 * (ColorAt(along * reach) + ColorAt(along * -reach));
    return Brightness(far) >= darkest && Brightness(far) <= brightest ? far : near;
}

void main() {
    Result = vec4(ColorAt(vec2(0.0)), 1.0);
#ifdef SMOOTH_EDGES
    Result.rgb = Smoothed(Result.rgb);
#endif
}
