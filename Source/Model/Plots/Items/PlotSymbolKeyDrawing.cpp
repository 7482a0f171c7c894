/*
 * Draws the key: a frame and title, then a grid with a symbol and a label in each cell, then the
 * closing text. Paint first measures the closing text to learn how much height is left for the
 * grid, and KeyGrid splits the cells into columns to suit. One scale, taken from the largest
 * symbol extents, serves the whole key, so symbols keep their sizes relative to each other.
 * DrawSymbol then turns and places each symbol within its cell.
 */
#include "Core/Types/Angles.h"
#include "Model/Plots/Items/PlotPainter.h"
#include "Model/Plots/Items/PlotSymbolKey.h"

#include <algorithm>

namespace Model::Plots {
namespace {

using VisibleRows = std::vector<const PlotSymbolKey::SymbolConfiguration*>;

Core::Types::Composite::Box3f GetUnlabelledBounds(const PlotSymbol& symbol) {
    return symbol.GetTransformedBounds(0, Matrix4f::Identity());
}

/// The longest of the symbols' long sides, and of their short sides.
Vector2f GetMaximumSymbolExtent(const VisibleRows& rows) {
    Vector2f extent;
    for (const auto* row : rows) {
        const Vector3f size = row->Symbol ? GetUnlabelledBounds(*row->Symbol).GetSize() : Vector3f();
        // Sides are compared by length, not direction, since DrawSymbol lays tall symbols on their
        // side. Symbols of 2 by 1 and 1 by 3 give an extent of 3 by 1.
        extent = {std::max({extent.x, size.x, size.y}), std::max(extent.y, std::min(size.x, size.y))};
    }
    return extent;
}

/// Cells that are filled down one column and then the next.
struct KeyGrid {
    Vector2f Origin;
    Vector2f CellSize;
    float Spacing;
    std::size_t RowsPerColumn;

    KeyGrid(const Vector2f& origin, const Vector2f& room, float rowHeight, float spacing, std::size_t cells)
        : Origin(origin), Spacing(spacing) {
        // A column of n rows has n - 1 spaces, hence the spacing added to the room. With a room 10
        // high, rows of 2 and a spacing of 1, 11 / 3 lets 3 rows fit. The limit to the number of
        // cells keeps GetBottom at the last row in use.
        const float fitting = std::min((room.y + spacing) / (spacing + rowHeight), static_cast<float>(cells));
        // Too little room, no cells or a value that is not a number all end in one row, which
        // keeps the divisions below from dividing by zero.
        RowsPerColumn = fitting >= 1 ? static_cast<std::size_t>(fitting) : 1;
        // Rounds up: 7 cells at 3 to a column take 3 columns. With no cells it stays at 1, since
        // the width is divided by it.
        const std::size_t columns = std::max<std::size_t>((cells + RowsPerColumn - 1) / RowsPerColumn, 1);
        CellSize = {(room.x - (columns - 1) * spacing) / columns, rowHeight};
    }

    Vector2f GetCorner(std::size_t cell) const {
        // The whole-number division gives the column and the remainder the row. At 3 rows to a
        // column, cell 4 is in the second column and second row.
        return Origin +
               Vector2f(cell / RowsPerColumn * (CellSize.x + Spacing), cell % RowsPerColumn * (CellSize.y + Spacing));
    }

    float GetBottom() const { return GetCorner(RowsPerColumn - 1).y + CellSize.y; }
};

} // namespace

VisibleRows PlotSymbolKey::GetVisibleRows() const {
    VisibleRows rows;
    for (const SymbolConfiguration& row : Configurations) {
        if (row.DisplayOption.Get() != SymbolDisplayOption::Hidden)
            rows.push_back(&row);
    }
    return rows;
}

void PlotSymbolKey::Paint(Painter& painter) const {
    constexpr int LinesPerRow = 2;
    const float margin = MarginOf(TextSize.Get());
    const float line = LineHeightOf(TextSize.Get());
    const float gap = 0.9f * line;
    const float width = Size.Get().x - 2 * margin;
    painter.DrawFrame();
    painter.DrawText(Title.Get(), {margin, margin}, LineHeightOf(TitleSize.Get()), width);
    // Written this way round, the test also stops at a size that is not a number.
    if (!(TextSize.Get() > 0))
        return;

    const VisibleRows rows = GetVisibleRows();
    const float top = margin + LineHeightOf(TitleSize.Get()) + gap;
    const float bottom = Size.Get().y - margin - painter.MeasureWrappedHeight(Text.Get(), line, width) - gap;
    const KeyGrid grid({margin, top}, {width, bottom - top}, LinesPerRow * line, line / 2, rows.size());

    const auto [longSide, shortSide] = GetMaximumSymbolExtent(rows);
    // The greatest short side fills the height of a row. An extent of 3 by 1 in rows 2 high gives
    // a scale of 2 and a symbol column 6 wide. Without a measurable symbol the scale is 0 and the
    // labels move left.
    const float scale = shortSide > 0 ? grid.CellSize.y / shortSide : 0;
    const float symbolWidth = longSide * scale;
    const float labelWidth = grid.CellSize.x - symbolWidth - line;
    for (std::size_t cell = 0; cell < rows.size(); ++cell) {
        const Vector2f middleLeft = grid.GetCorner(cell) + Vector2f(0, grid.CellSize.y / 2);
        if (scale > 0)
            DrawSymbol(painter, *rows[cell], middleLeft + Vector2f(symbolWidth / 2, 0), scale);
        const String label = rows[cell]->GetLabelText();
        const float labelHeight = painter.MeasureWrappedHeight(label, line, labelWidth);
        painter.DrawWrappedText(label, middleLeft + Vector2f(symbolWidth + line, -labelHeight / 2), LinesPerRow, line,
                                labelWidth);
    }
    painter.FillWithText(Text.Get(), grid.GetBottom() + gap, line, margin);
}

void PlotSymbolKey::DrawSymbol(Painter& painter, const SymbolConfiguration& row, const Vector2f& center,
                               float scale) const {
    constexpr float TallRatio = 1.3f;
    PlotRenderer* renderer = painter.Context.Renderer;
    if (!row.Symbol || !renderer)
        return;
    const auto bounds = GetUnlabelledBounds(*row.Symbol);
    // A symbol of 1 by 2 gets a quarter turn, as 2 is more than 1.3 times 1, and so lies along the
    // row; one of 2 by 1 gets a half turn.
    const float angle = bounds.GetSize().y > TallRatio * bounds.GetSize().x ? Core::Types::HalfPi : Core::Types::Pi;

    DrawState state = painter.State;
    // The product applies from left to right. The bounds' centre goes to the origin first, so that
    // turning and scaling leave it in place, and then to the cell. The result goes into a copy of
    // the state, so the next row starts from the painter's own transform.
    state.Transform = Matrix4f::Translation(-bounds.GetCenter()) * Matrix4f::RotationAxisAngle({0, 0, 1}, angle) *
                      Matrix4f::Scaling(scale, scale, 1) * Matrix4f::Translation(center.x, center.y, 0) *
                      state.Transform;
    renderer->Flush();
    renderer->DrawSymbol(painter.View, state, *row.Symbol, {row.OutlineColor.Get(), row.SolidColor.Get()},
                         painter.GetRuleWidth());
}

} // namespace Model::Plots
