// The main of a haze pass: the sum of the haze of the lights in the pixel's tile, at any depth along its ray. The
// includer defines HazeOfLight and CrossesLight first.
//
// A software renderer shades a block of pixels together, pays for both ways of every branch, and leaves a loop only
// when all of the block is done. So the lights that the ray crosses are picked first, 32 at a time, and each loop tests
// last, lest its body runs once more for none of the pixels.

layout(location = 0) out vec4 Result;

// The bits of the lights from `first` on, at most 32, that the ray crosses.
uint CrossedLights(LightList list, uint first, Ray ray) {
    uint crossed = 0u;
    uint bit = 0u;
    do
        crossed |= CrossesLight(LightOf(list, first + bit), ray) ? 1u << bit : 0u;
    while (++bit < min(list.Count - first, 32u));
    return crossed;
}

void main() {
    Ray ray = RayInSight();
    Glass glass = GlassAt(Coordinate);
    LightList list = LightsAtAnyDepth(TileAt(Coordinate));
    vec3 sum = vec3(0.0);
    uint first = 0u;
    if (list.Count > 0u)
        do {
            uint crossed = CrossedLights(list, first, ray);
            if (crossed != 0u)
                do {
                    sum += HazeOfLight(LightOf(list, first + uint(findLSB(crossed))), ray, glass);
                    crossed &= crossed - 1u;
                } while (crossed != 0u);
            first += 32u;
        } while (first < list.Count);
    Result = vec4(Bounded(sum), 0.0);
}
