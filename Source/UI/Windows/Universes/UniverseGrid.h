#pragma once

#include "Core/Types/Composite/Vector2i.h"
#include "Core/Vocabulary.h"

#include <optional>

namespace UI::Windows {

/// Where the channels of a universe lie in a view, in pixels of its client area. They run in reading order.
struct UniverseGrid {
    /// Which part of a cell counts as a hit.
    enum class Zones { WholeCell, Bands };

    /// Around the cells, at every DPI.
    static constexpr int Margin = 10;

    Vector2i ClientSize;
    float Scale = 1;
    int ScrollPosition = 0;

    /// From 96-dpi units.
    int ToPixels(int length) const { return static_cast<int>(static_cast<float>(length) * Scale + 0.5f); }
    Vector2i GetCellSize() const { return {ToPixels(50), ToPixels(60)}; }

    /// 0 when the view is too narrow for one.
    int GetColumnCount() const;

    // These two need a column.
    int GetScrollMaximum() const;
    Vector2i GetCellCorner(int channel) const;

    std::optional<std::uint16_t> HitTest(Vector2i point, Zones zone) const;
};

} // namespace UI::Windows
