/*
 * Maps channels to cells and points back to channels, for a grid whose column count follows from
 * the width of the view.
 */
#include "UI/Windows/Universes/UniverseGrid.h"

#include "Model/Base/Project/Universe.h"

#include <algorithm>

namespace UI::Windows {

using Model::Base::Universe;

int UniverseGrid::GetColumnCount() const {
    return std::max(ClientSize.x - 2 * Margin, 0) / GetCellSize().x;
}

int UniverseGrid::GetScrollMaximum() const {
    const int columns = GetColumnCount();
    // Rounds up, so that a last row that is not full still counts.
    const int rows = (Universe::ChannelCount + columns - 1) / columns;
    return rows * GetCellSize().y + 2 * Margin - 1;
}

Vector2i UniverseGrid::GetCellCorner(int channel) const {
    const int columns = GetColumnCount();
    const Vector2i cell = GetCellSize();
    // With 12 columns and a scale of 1, channel 14 lies at 110, 70 before scrolling.
    return {Margin + channel % columns * cell.x, Margin + channel / columns * cell.y - ScrollPosition};
}

std::optional<std::uint16_t> UniverseGrid::HitTest(Vector2i point, Zones zone) const {
    const int columns = GetColumnCount();
    const Vector2i cell = GetCellSize();
    const int x = point.x - Margin;
    const int y = point.y + ScrollPosition - Margin;
    // Negatives are ruled out first, as division truncates towards zero and -5 would land in
    // column 0. With no columns every point misses. The bands take up the lower half of a cell.
    if (x < 0 || y < 0 || x / cell.x >= columns || (zone == Zones::Bands && y % cell.y < cell.y / 2))
        return std::nullopt;

    const int channel = y / cell.y * columns + x / cell.x;
    if (channel >= Universe::ChannelCount)
        return std::nullopt;
    return static_cast<std::uint16_t>(channel);
}

} // namespace UI::Windows
