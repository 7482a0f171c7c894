#pragma once

#include "Gx/Lights/Culling/LightRecords.h"
#include "Primitives/PixelRectangle.h"

#include <array>
#include <span>
#include <vector>

namespace UI::Gx {

/// Which lights can reach each tile of the view and each depth slice of a tile, as "Lights/LightTiles.glsl" reads it.
struct LightTileLists {
    static constexpr int Columns = 16;
    static constexpr int Rows = 8; ///< Row 0 is at the bottom.
    static constexpr int Slices = 24;
    static constexpr int AnyDepth = Slices; ///< As a slice: the whole depth of a tile.
    static constexpr int MaximumLights = 128;
    static constexpr int ListCount = (Slices + 1) * Rows * Columns;

    struct Header {
        std::uint32_t Offset = 0;
        std::uint32_t Count = 0;
    };

    static constexpr int ListAt(int column, int row, int slice) { return (slice * Rows + row) * Columns + column; }

    std::span<const std::uint32_t> LightsAt(int column, int row, int slice) const {
        const Header& header = Headers[ListAt(column, row, slice)];
        return std::span(Indices).subspan(header.Offset, header.Count);
    }

    /// The pixels of a viewport whose centres the shaders' `TileAt` finds in a tile, and perhaps a pixel more on each
    /// side. The outer tiles take the outer percent of the view.
    static Support::PixelRectangle GetTileArea(const Support::PixelRectangle& viewport, int column, int row);

    /// The pixels of a viewport in whose tiles any light is listed, at any depth, within an area: for each row of
    /// tiles, from its first such tile to its last, and none for a row without. A pass that loops over the lights of
    /// its pixel's tile adds nothing elsewhere.
    std::vector<Support::PixelRectangle> GetReach(const Support::PixelRectangle& viewport,
                                                  const Support::PixelRectangle& within) const;

    std::array<Header, ListCount> Headers;
    std::vector<std::uint32_t> Indices;
};

/// Sorts lights into the tiles of one view, which may be orthographic or off-centre. The tests are conservative: a
/// list may hold a light that does not reach its cell.
///
/// A cell is bounded by the planes of its column, its row and its slice, so a light is tested against 48 pairs of
/// planes and never against 3,072 frusta.
class LightTileGrid {
public:
    LightTileGrid(const Matrix4f& view, const Matrix4f& projection);

    /// At most `LightTileLists::MaximumLights`. The rows of beams are shared out to the worker pool.
    void Cull(std::span<const BeamLightRecord> beams, LightTileLists& lists) const;
    void Cull(std::span<const SphereLightRecord> spheres, LightTileLists& lists) const;

private:
    /// Between two columns or rows: there the view's x or y is `AtEye + PerDepth * depth`.
    struct Edge {
        float AtEye = 0;
        float PerDepth = 0;

        /// Positive on the side of the higher columns or rows.
        float DistanceTo(float across, float depth) const { return across - AtEye - PerDepth * depth; }
    };

    /// One bit for each column, row and slice that a light may reach.
    struct Reach {
        std::uint32_t Columns = 0;
        std::uint32_t Rows = 0;
        std::uint32_t Slices = 0;
    };

    /// A beam's pyramid in view space. Its far plane takes no part.
    struct BeamVolume : Reach {
        std::array<Core::Types::Composite::Plane, 5> Planes;
    };

    /// For each tile and light, a bit for each slice that the light reaches there.
    struct TileSlices;

    BeamVolume BuildBeamCullingVolume(const BeamLightRecord& beam) const;
    std::uint32_t CullBeamForTile(const BeamVolume& volume, int column, int row) const;
    Reach GetReach(const SphereLightRecord& sphere) const;
    static void PackLightTileLists(const TileSlices& tiles, LightTileLists& lists);

    Matrix4f m_view;
    Matrix4f m_inverseView;
    std::array<Edge, LightTileLists::Columns + 1> m_columnEdges;
    std::array<Edge, LightTileLists::Rows + 1> m_rowEdges;
};

} // namespace UI::Gx
