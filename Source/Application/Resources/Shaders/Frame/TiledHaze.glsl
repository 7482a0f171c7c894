// The main of a haze pass: the sum of the haze of the lights in the pixel's tile, at any depth along its ray. The
// includer defines HazeOfLight first.

layout(location = 0) out vec4 Result;

void main() {
    Ray ray = RayInSight();
    Glass glass = GlassAt(Coordinate);
    LightList list = LightsAtAnyDepth(TileAt(Coordinate));
    vec3 sum = vec3(0.0);
    for (uint entry = 0u; entry < list.Count; ++entry)
        sum += HazeOfLight(LightOf(list, entry), ray, glass);
    Result = vec4(Bounded(sum), 0.0);
}
