// Which lights of a set can reach a part of the view, as UI::Gx::LightSet::Bind provides it:
//
//     LightList list = LightsAt(TileAt(coordinate), SliceAt(depth));
//     for (uint i = 0u; i < list.Count; ++i)
//         Shade(Beams[LightOf(list, i)]);

const int TileColumns = 16;
const int TileRows = 8;
const int DepthSlices = 24;

struct LightList {
    uint Offset;
    uint Count;
};

layout(std430, binding = 1) readonly buffer LightTileHeaders { LightList TileLists[]; };
layout(std430, binding = 2) readonly buffer LightTileIndices { uint TileLights[]; };

// The tile at a texture coordinate of the viewport, whose y runs down. The tiles leave out the outer percent of the
// view, and their row 0 is at the bottom.
int TileAt(vec2 coordinate) {
    vec2 clip = vec2(coordinate.x * 2.0 - 1.0, 1.0 - coordinate.y * 2.0);
    ivec2 tile = ivec2(clamp(floor(clip * vec2(8.08, 4.04) + vec2(8.0, 4.0)), vec2(0.0), vec2(15.0, 7.0)));
    return tile.y * TileColumns + tile.x;
}

// `depth` is in metres in front of the eye, along the line of sight.
int SliceAt(float depth) {
    return min(int(float(DepthSlices) * log(max(depth, 0.1) / 0.1) / log(20000.0)), DepthSlices - 1);
}

LightList LightsAt(int tile, int slice) {
    return TileLists[slice * TileColumns * TileRows + tile];
}

LightList LightsAtAnyDepth(int tile) {
    return LightsAt(tile, DepthSlices);
}

// A place in `Beams` or `Spheres`.
uint LightOf(LightList list, uint entry) {
    return TileLights[list.Offset + entry];
}
