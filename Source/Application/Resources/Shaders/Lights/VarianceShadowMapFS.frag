#version 450 core

// The distance from the light and its square.

layout(location = 0) in vec3 FromLight;

layout(location = 0) out vec4 Moments;

void main() {
    float range = length(FromLight);

    // A slanting surface spans a range of distances within one texel, and must not shade itself there.
    vec2 slope = min(abs(vec2(dFdx(range), dFdy(range))), 0.05 * range);
    Moments = vec4(range, range * range + 0.25 * dot(slope, slope), 0.0, 1.0);
}
