#include "../Lights/BeamSet.glsl"
#include "Haze.glsl"

// The haze in the sheet that a laser sweeps, or along a ray where it stands still.

layout(std140, binding = SECOND_FRAGMENT_CONSTANTS) uniform LaserConstants {
    uint Laser;
    bool DrawsRays;
};

layout(location = 0) in vec3 WorldPosition;
layout(location = 1) flat in vec3 Color;
layout(location = 0) out vec4 Result;

const float Divergence = 0.001; // Radians.

void main() {
    vec3 face = cross(dFdx(WorldPosition), dFdy(WorldPosition));
    vec3 toViewer = TowardsViewer(WorldPosition);
    float range = distance(WorldPosition, Beams[Laser].Apex);
    vec3 heading = (WorldPosition - Beams[Laser].Apex) / range;
    float depth = -(View * vec4(WorldPosition, 1.0)).z;

    // How much the line of sight slants through the light. A ray is as wide as a texel of the image, but is drawn a
    // pixel wide.
    float crossings;
    if (DrawsRays) {
        float width = range * Beams[Laser].ConeAngle / float(textureSize(BeamImages, 0).x);
        crossings = width / PixelSizeAt(depth) / max(length(cross(heading, toViewer)), 0.1);
    } else {
        crossings = 1.0 / max(abs(dot(face, toViewer)) / max(length(face), 1e-20), 0.1);
    }

    vec3 lux = Beams[Laser].Candela * Color / (range * range) * LaserShadow(Laser, WorldPosition);
    float scattered = ScatteringAt(WorldPosition) * Phase(dot(heading, toViewer)) * Divergence * range * crossings;
    Result = vec4(Bounded(lux * scattered * SeenThrough(GlassAtPixel(gl_FragCoord.xy), depth)), 0.0);
}
