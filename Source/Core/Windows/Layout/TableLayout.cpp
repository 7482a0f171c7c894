/*
 * Arranges windows in a grid whose columns and rows are handled alike as tracks. MeasureContent
 * gathers the size and stretch of the tracks from their cells, and ShareOut turns them into
 * positions for Place, so a measurement has to come before a placement. The cells lie row by row
 * in one vector: the index modulo the column count gives the column, and divided by it the row.
 */
#include "Core/Windows/Layout/TableLayout.h"

namespace Core::Windows {

TableLayout::TableLayout(int columns, int rows)
    : LayoutItem({1, 1}),
      m_columns(static_cast<std::size_t>(columns)),
      m_rows(static_cast<std::size_t>(rows)),
      m_cells(m_columns.size() * m_rows.size()) {}

LayoutWindowItem& TableLayout::AddWindow(WindowHandle window, Vector2i size, Vector2i stretch, int column, int row,
                                         LayoutAlignment alignment) {
    assert(column >= 0 && column < std::ssize(m_columns) && row >= 0 && row < std::ssize(m_rows));
    // With 3 columns, column 1 of row 2 is cell 7. Filling a cell again destroys its old item, and
    // with it any reference that an earlier call returned.
    auto& cell = m_cells[static_cast<std::size_t>(column + row * std::ssize(m_columns))];
    cell = std::make_unique<LayoutWindowItem>(window, size, stretch, alignment);
    return static_cast<LayoutWindowItem&>(*cell);
}

void TableLayout::SetHidden(bool hidden) {
    LayoutItem::SetHidden(hidden);
    for (const auto& cell : m_cells)
        if (cell)
            cell->SetHidden(hidden);
}

int TableLayout::MeasureTracks(const std::vector<Track>& tracks, int margin) const {
    // Spacing counts even beside tracks whose cells are all hidden: 3 tracks with spacing 7 add
    // 14. The max keeps a table without tracks from subtracting a spacing.
    int total = 2 * margin + std::max(static_cast<int>(tracks.size()) - 1, 0) * m_spacing;
    for (const Track& track : tracks)
        total += track.Size;
    return total;
}

Vector2i TableLayout::MeasureContent(WindowHandle window) {
    // The tracks start again from zero, since widen can only enlarge them and a cell since hidden
    // or made smaller would otherwise keep its old room.
    std::ranges::fill(m_columns, Track());
    std::ranges::fill(m_rows, Track());
    const auto widen = [](Track& track, int size, int stretch) {
        track = {std::max(track.Size, size), std::max(track.Stretch, stretch)};
    };
    for (std::size_t index = 0; index < m_cells.size(); ++index) {
        LayoutItem* const cell = m_cells[index].get();
        if (!cell)
            continue;
        const Vector2i size = cell->Measure(window);
        const Vector2i stretch = cell->IsHidden() ? Vector2i() : cell->GetStretch();
        widen(m_columns[index % m_columns.size()], size.x, stretch.x);
        widen(m_rows[index / m_columns.size()], size.y, stretch.y);
    }
    const int margin = window.ToPixels(m_margin);
    return {MeasureTracks(m_columns, margin), MeasureTracks(m_rows, margin)};
}

std::vector<TableLayout::Span> TableLayout::ShareOut(const std::vector<Track>& tracks, int margin, int start,
                                                     int available) const {
    const int needed = MeasureTracks(tracks, margin);
    const float factor = SqueezeFactor(needed, available);
    const int extra = std::max(available - needed, 0);
    int totalStretch = 0;
    for (const Track& track : tracks)
        totalStretch += track.Stretch;

    std::vector<Span> spans;
    int next = start + margin;
    for (const Track& track : tracks) {
        int size = Squeeze(track.Size, factor);
        // Stretches of 1 and 3 split 40 extra pixels into 10 and 30. The test also keeps
        // totalStretch from being a zero divisor, as widen lets no stretch fall below 0.
        if (track.Stretch > 0)
            size += Squeeze(extra, static_cast<float>(track.Stretch) / static_cast<float>(totalStretch));
        spans.push_back({next, size});
        next += size + Squeeze(m_spacing, factor);
    }
    return spans;
}

void TableLayout::Place(WindowHandle window, Vector2i position, Vector2i size) {
    const int margin = window.ToPixels(m_margin);
    const std::vector<Span> columns = ShareOut(m_columns, margin, position.x, size.x);
    const std::vector<Span> rows = ShareOut(m_rows, margin, position.y, size.y);
    // A table without columns has no cells either, so the modulo is never taken by zero.
    for (std::size_t index = 0; index < m_cells.size(); ++index) {
        const Span& column = columns[index % columns.size()];
        const Span& row = rows[index / columns.size()];
        if (m_cells[index])
            m_cells[index]->Place(window, {column.Start, row.Start}, {column.Size, row.Size});
    }
}

} // namespace Core::Windows
