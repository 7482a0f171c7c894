#include "../Bodies/SurfaceFragment.glsl"
#include "Reflection.glsl"

// For the passes that shade a transparent body as it is drawn.

ShadedPoint PointInSight() {
    return ShadedPoint(BodySurface(), WorldPosition, TowardsViewer(WorldPosition),
                       -(View * vec4(WorldPosition, 1.0)).z, (gl_FragCoord.xy - ViewportOrigin) / ViewportSize,
                       Droplet.xy != vec2(0.0));
}
