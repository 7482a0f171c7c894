/*
 * Sorts lights into a grid of screen tiles and depth slices, so that a pixel need only loop over
 * the lights listed for its cell. Both `Cull` overloads first find the columns, rows and slices
 * that a light reaches as bit masks, and beams are then tested against each remaining tile by
 * their planes. The results gather in `TileSlices`, one entry for each light in a tile, and
 * `PackLightTileLists` turns them into headers and one run of indices. `LightTileLists` also
 * translates tiles back into pixels, for which its edges must agree with those of the grid.
 */
#include "Gx/Lights/Culling/LightTileGrid.h"

#include "Core/Concurrency/WorkerThread.h"

#include <bit>
#include <cassert>
#include <cmath>
#include <utility>

namespace UI::Gx {
namespace {

using Core::Concurrency::WorkerThread;
using Core::Types::Composite::Plane;

constexpr int TileColumns = LightTileLists::Columns;
constexpr int TileRows = LightTileLists::Rows;
constexpr int TileCount = TileColumns * TileRows;
constexpr int SliceCount = LightTileLists::Slices;

constexpr float NearestDepth = 0.1f;
constexpr float FarthestDepth = 2000;

/// The tiles together span the view scaled down by this.
constexpr float TileOverscan = 1.01f;

/// With fewer beams, waking the workers costs more than they save.
constexpr std::size_t LeastBeamsForWorkers = 32;

/// Each slice overlaps its neighbours by one percent.
struct SliceDepths {
    SliceDepths() {
        const auto boundary = [](int slice) {
            // Each boundary lies the same factor beyond the one before, so near slices are thin
            // and far ones thick: halfway through the slices the depth is about 14.1, the root of
            // 0.1 * 2000.
            return NearestDepth * std::pow(FarthestDepth / NearestDepth, static_cast<float>(slice) / SliceCount);
        };
        for (int slice = 0; slice < SliceCount; ++slice) {
            Near[slice] = boundary(slice) * 0.99f;
            Far[slice] = boundary(slice + 1) * 1.01f;
        }
    }

    std::array<float, SliceCount> Near;
    std::array<float, SliceCount> Far;
};

/// A bit for each slice that holds some of these depths.
std::uint32_t SlicesBetween(float nearest, float farthest) {
    static const SliceDepths depths;
    int first = 0;
    int end = 0;
    for (int slice = 0; slice < SliceCount; ++slice) {
        // Counts the slices that end before the range and those that begin before its end. With
        // `first` 3 and `end` 5 the mask is 31 & ~7 = 24, which is slices 3 and 4. A range outside
        // all slices gives 0.
        first += depths.Far[slice] <= nearest;
        end += depths.Near[slice] < farthest;
    }
    return ((1u << end) - 1) & ~((1u << first) - 1);
}

template <typename Function>
void ForEachBit(std::uint32_t bits, Function function) {
    // Clears the lowest set bit each time: 12 calls the function with 2, then 3.
    for (; bits != 0; bits &= bits - 1)
        function(std::countr_zero(bits));
}

/// A bit for each space between two edges that has some of a light on the inner side of both. `extent` gives the least
/// and the greatest distance of the light from an edge.
template <typename Edges, typename Extent>
std::uint32_t SpacesReached(const Edges& edges, Extent extent) {
    std::uint32_t beyond = 0;
    std::uint32_t before = 0;
    for (std::size_t index = 0; index < edges.size(); ++index) {
        const auto [least, greatest] = extent(edges[index]);
        beyond |= static_cast<std::uint32_t>(greatest > 0) << index;
        before |= static_cast<std::uint32_t>(least < 0) << index;
    }
    // Space i lies between edges i and i + 1, so the shift brings the bit of the far edge onto
    // that of the near one. A light wholly between edges 4 and 5 is beyond edges 0 to 4 and before
    // 5 and up, which leaves bit 4 alone.
    return beyond & (before >> 1);
}

} // namespace

// The lights found for each tile, with a mask of their slices. Each row of tiles writes only to
// its own counts and entries, so rows can be culled at the same time without a lock.
struct LightTileGrid::TileSlices {
    struct Entry {
        // Eight bits hold indices up to 255, so `MaximumLights` must not exceed 256.
        std::uint32_t Light : 8;
        std::uint32_t Slices : 24;
    };

    void Add(int column, int row, std::size_t light, std::uint32_t slices) {
        const int tile = LightTileLists::ListAt(column, row, 0);
        // A light without slices is dropped here, or packing would still list it under `AnyDepth`.
        // A light is added at most once to a tile, so the entries cannot overflow.
        if (slices != 0)
            Entries[tile][Counts[tile]++] = {static_cast<std::uint32_t>(light), slices};
    }

    std::span<const Entry> At(int tile) const { return {Entries[tile].data(), Counts[tile]}; }

    std::array<std::size_t, TileCount> Counts{};
    // Left uninitialised, as only the first `Counts[tile]` entries are ever read.
    std::array<std::array<Entry, LightTileLists::MaximumLights>, TileCount> Entries;
};

LightTileGrid::LightTileGrid(const Matrix4f& view, const Matrix4f& projection)
    : m_view(view), m_inverseView(view.Inverted()) {
    const auto placeEdges = [&m = projection.m](std::span<Edge> edges, int axis) {
        for (std::size_t index = 0; index < edges.size(); ++index) {
            // Solves the projection for the view coordinate that lands on this clip coordinate, as
            // a line over depth: `AtEye + PerDepth * depth`. In a symmetric perspective `AtEye` is
            // 0 and the edges fan out from the eye; in an orthographic view `PerDepth` is 0 and
            // they run parallel.
            const float clip = (2.0f * index / (edges.size() - 1) - 1) / TileOverscan;
            edges[index] = {(clip * m[3][3] - m[3][axis]) / m[axis][axis],
                            (m[2][axis] - clip * m[2][3]) / m[axis][axis]};
        }
    };
    placeEdges(m_columnEdges, 0);
    placeEdges(m_rowEdges, 1);
}

void LightTileGrid::Cull(std::span<const BeamLightRecord> beams, LightTileLists& lists) const {
    assert(beams.size() <= LightTileLists::MaximumLights);
    std::array<BeamVolume, LightTileLists::MaximumLights> volumes;
    for (std::size_t light = 0; light < beams.size(); ++light)
        volumes[light] = BuildBeamCullingVolume(beams[light]);

    TileSlices tiles;
    const auto cullRow = [&](int row) {
        for (std::size_t light = 0; light < beams.size(); ++light) {
            const BeamVolume& volume = volumes[light];
            if (volume.Rows >> row & 1)
                ForEachBit(volume.Columns,
                           [&](int column) { tiles.Add(column, row, light, CullBeamForTile(volume, column, row)); });
        }
    };
    int pending = 0;
    for (int row = 0; row < TileRows; ++row) {
        if (beams.size() < LeastBeamsForWorkers)
            cullRow(row);
        else
            WorkerThread::Dispatch(&pending, [&cullRow, row] { cullRow(row); });
    }
    // The jobs refer to `cullRow`, `volumes` and `tiles` on this stack, so they must be done
    // before the tiles are packed and before this returns.
    WorkerThread::Wait(pending);
    PackLightTileLists(tiles, lists);
}

void LightTileGrid::Cull(std::span<const SphereLightRecord> spheres, LightTileLists& lists) const {
    assert(spheres.size() <= LightTileLists::MaximumLights);
    TileSlices tiles;
    for (std::size_t light = 0; light < spheres.size(); ++light) {
        // A sphere gets the same slices in each tile of its block of columns and rows, without a
        // further test by tile.
        const Reach reach = GetReach(spheres[light]);
        ForEachBit(reach.Rows, [&](int row) {
            ForEachBit(reach.Columns, [&](int column) { tiles.Add(column, row, light, reach.Slices); });
        });
    }
    PackLightTileLists(tiles, lists);
}

LightTileGrid::BeamVolume LightTileGrid::BuildBeamCullingVolume(const BeamLightRecord& beam) const {
    BeamVolume volume;
    for (std::size_t index = 0; index < volume.Planes.size(); ++index) {
        const Plane& plane = beam.Planes[index];
        // Turns the plane into view space: its normal by the view's axes, its offset as the
        // distance of the eye from it.
        const auto along = [&](int row) { return Dot(plane.Normal, m_inverseView.GetAxis(row)); };
        volume.Planes[index] = {{along(0), along(1), along(2)}, plane.DistanceTo(m_inverseView.GetTranslation())};
    }

    // The far corners come from the beam's axes, since inverting so deep a projection would lose them in rounding.
    const float depth = Distance(beam.Apex, beam.LensCenter) + beam.Length;
    const auto halfSide = [&](int axis) {
        const Vector3f scaled = beam.ViewProjection.GetColumn(axis).Xyz();
        // A column of the projection is as long as depth over half side, so dividing by the
        // squared length gives both direction and size: length 2 at depth 10 makes a half side of
        // 5.
        return m_view.TransformDirection(scaled * (depth / scaled.LengthSquared()));
    };
    const Vector3f end = (beam.Apex + beam.Direction * depth) * m_view;
    const Vector3f right = halfSide(0);
    const Vector3f up = halfSide(1);
    const std::array points{beam.Apex * m_view, end - right - up, end - right + up, end + right - up, end + right + up};

    // The beam fits in the pyramid of these five points, and a linear measure has its extremes at
    // the corners.
    const auto extentOf = [&](auto measure) {
        return std::minmax(
            {measure(points[0]), measure(points[1]), measure(points[2]), measure(points[3]), measure(points[4])});
    };
    const auto reachedAlong = [&](const auto& edges, int axis) {
        return SpacesReached(edges, [&](const Edge& edge) {
            return extentOf([&](const Vector3f& point) { return edge.DistanceTo(point[axis], -point.z); });
        });
    };
    const auto [nearest, farthest] = extentOf([](const Vector3f& point) { return -point.z; });
    volume.Columns = reachedAlong(m_columnEdges, 0);
    volume.Rows = reachedAlong(m_rowEdges, 1);
    volume.Slices = SlicesBetween(nearest, farthest);
    return volume;
}

/// How far the tile's best corner lies inside one of the beam's planes is linear in the depth, so each plane leaves a
/// range of depths.
std::uint32_t LightTileGrid::CullBeamForTile(const BeamVolume& volume, int column, int row) const {
    float nearest = 0;
    // Lies beyond the end of the last slice, so a beam that no plane cuts off keeps that slice.
    float farthest = 2 * FarthestDepth;
    for (const Plane& plane : volume.Planes) {
        // Takes the tile's edge that lies farthest along the normal; if even that corner is
        // outside the plane, the whole tile is.
        const Edge& x = m_columnEdges[column + (plane.Normal.x > 0)];
        const Edge& y = m_rowEdges[row + (plane.Normal.y > 0)];
        const float atEye = plane.Offset + plane.Normal.x * x.AtEye + plane.Normal.y * y.AtEye;
        const float perDepth = plane.Normal.x * x.PerDepth + plane.Normal.y * y.PerDepth - plane.Normal.z;
        // The corner is inside where `atEye + perDepth * depth` is positive. With -2 and 0.5 that
        // begins at depth 4, with 3 and -0.1 it ends at 30, and if neither term is positive it is
        // inside nowhere before the eye.
        if (perDepth > 0)
            nearest = std::max(nearest, -atEye / perDepth);
        else if (atEye <= 0)
            return 0;
        else if (perDepth < 0)
            farthest = std::min(farthest, -atEye / perDepth);
    }
    return nearest < farthest ? volume.Slices & SlicesBetween(nearest, farthest) : 0;
}

LightTileGrid::Reach LightTileGrid::GetReach(const SphereLightRecord& sphere) const {
    const Vector3f center = sphere.Center * m_view;
    const float depth = -center.z;
    const auto reachedAlong = [&](const auto& edges, int axis) {
        return SpacesReached(edges, [&](const Edge& edge) {
            // The offset is measured along the axis, but a radius needs the distance at right
            // angles to the slanted edge: with `PerDepth` 0.75, an offset of 5 is a distance of 5
            // / 1.25 = 4.
            const float distance = edge.DistanceTo(center[axis], depth) / std::hypot(1.0f, edge.PerDepth);
            return std::pair(distance - sphere.InfluenceRadius, distance + sphere.InfluenceRadius);
        });
    };
    return {reachedAlong(m_columnEdges, 0), reachedAlong(m_rowEdges, 1),
            SlicesBetween(depth - sphere.InfluenceRadius, depth + sphere.InfluenceRadius)};
}

Support::PixelRectangle LightTileLists::GetTileArea(const Support::PixelRectangle& viewport, int column, int row) {
    // A pixel lies in column floor(x * 8.08 + 8) of clip space, clamped, and in row floor(y * 4.04 + 4), counted from
    // the bottom. The edges are widened by a pixel against the rounding of the shaders' arithmetic.
    const auto edge = [](int space, int spaces, int pixels) {
        const float clip = (static_cast<float>(space) - spaces / 2.0f) / (spaces / 2.0f * TileOverscan);
        return (clip + 1) / 2 * static_cast<float>(pixels);
    };
    // The outermost tiles run to the viewport's border, because the shaders clamp to them. Of 16
    // columns over 1920 pixels, column 8 has its edges at 960 and 1078.8 and so takes pixels 959
    // to 1080.
    const int left = column == 0 ? 0 : static_cast<int>(std::floor(edge(column, Columns, viewport.Width))) - 1;
    const int right = column == Columns - 1
                          ? viewport.Width
                          : static_cast<int>(std::ceil(edge(column + 1, Columns, viewport.Width))) + 1;
    // Rows count from the bottom but pixels from the top, so the upper edge of the row gives the
    // top.
    const int top =
        row == Rows - 1 ? 0 : viewport.Height - static_cast<int>(std::ceil(edge(row + 1, Rows, viewport.Height))) - 1;
    const int bottom = row == 0 ? viewport.Height
                                : viewport.Height - static_cast<int>(std::floor(edge(row, Rows, viewport.Height))) + 1;
    const Support::PixelRectangle area{viewport.Left + left, viewport.Top + top, right - left, bottom - top};
    return area.Intersection(viewport);
}

std::vector<Support::PixelRectangle> LightTileLists::GetReach(const Support::PixelRectangle& viewport,
                                                              const Support::PixelRectangle& within) const {
    // The columns that each row of tiles reaches, from its first tile with lights to its last.
    struct Span {
        int Left = 0;
        int Right = 0;
        int Top = 0;
        int Bottom = 0;
    };
    std::vector<Span> rows;
    for (int row = 0; row < Rows; ++row) {
        int first = Columns, last = -1;
        for (int column = 0; column < Columns; ++column) {
            if (Headers[ListAt(column, row, AnyDepth)].Count != 0) {
                first = std::min(first, column);
                last = column;
            }
        }
        if (last >= 0) {
            const Support::PixelRectangle left = GetTileArea(viewport, first, row);
            rows.push_back({left.Left, GetTileArea(viewport, last, row).Right(), left.Top, left.Bottom()});
        }
    }

    // Neighbouring rows of tiles overlap by the pixels that each adds, and those take the columns of both, so that no
    // pixel is drawn twice.
    std::vector<Support::PixelRectangle> areas;
    const Support::PixelRectangle bounds = viewport.Intersection(within);
    for (int y = bounds.Top; y < bounds.Bottom(); ++y) {
        // Starts inside out, so a line of pixels that no span touches ends with `right <= left`
        // and is skipped.
        int left = bounds.Right(), right = bounds.Left;
        for (const Span& span : rows) {
            if (y >= span.Top && y < span.Bottom) {
                left = std::min(left, std::max(span.Left, bounds.Left));
                right = std::max(right, std::min(span.Right, bounds.Right()));
            }
        }
        if (right <= left)
            continue;
        Support::PixelRectangle* const above = areas.empty() ? nullptr : &areas.back();
        if (above && above->Bottom() == y && above->Left == left && above->Right() == right)
            ++above->Height;
        else
            areas.push_back({left, y, right - left, 1});
    }
    return areas;
}

void LightTileGrid::PackLightTileLists(const TileSlices& tiles, LightTileLists& lists) {
    // Runs twice, to count and then to fill, and must visit the same listings both times.
    const auto forEachListing = [&](auto function) {
        for (int tile = 0; tile < TileCount; ++tile) {
            for (const TileSlices::Entry entry : tiles.At(tile))
                ForEachBit(entry.Slices | 1u << LightTileLists::AnyDepth,
                           [&](int slice) { function(lists.Headers[slice * TileCount + tile], entry.Light); });
        }
    };

    lists.Headers.fill({});
    forEachListing([](LightTileLists::Header& header, std::uint32_t) { ++header.Count; });

    std::uint32_t used = 0;
    // Turns counts into offsets: 2, 0 and 3 become 0, 2 and 2, with 5 used. The counts return to 0
    // because the second pass uses them as its write positions and so restores them.
    for (LightTileLists::Header& header : lists.Headers)
        used += std::exchange(header, {used, 0}).Count;

    lists.Indices.resize(used);
    forEachListing([&](LightTileLists::Header& header, std::uint32_t light) {
        lists.Indices[header.Offset + header.Count++] = light;
    });
}

} // namespace UI::Gx
