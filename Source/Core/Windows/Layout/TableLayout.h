#pragma once

#include "Core/Windows/Layout/LayoutWindowItem.h"

#include <memory>
#include <vector>

namespace Core::Windows {

/// A grid of windows. A column is as wide, and stretches as much, as the most of its cells; likewise a row.
class TableLayout final : public LayoutItem {
public:
    TableLayout(int columns, int rows);

    /// Around all cells, in 96-dpi units.
    void SetMargin(int margin) { m_margin = margin; }
    /// Between columns and between rows, in pixels at every DPI.
    void SetSpacing(int spacing) { m_spacing = spacing; }

    /// Takes the place of what was in the cell, which must lie inside the table.
    LayoutWindowItem& AddWindow(WindowHandle window, Vector2i size, Vector2i stretch, int column, int row,
                                LayoutAlignment alignment = LayoutAlignment::Fill);

    void SetHidden(bool hidden) override;

private:
    /// A column or a row.
    struct Track {
        int Size = 0;
        int Stretch = 0;
    };

    /// Where a track lies.
    struct Span {
        int Start = 0;
        int Size = 0;
    };

    int MeasureTracks(const std::vector<Track>& tracks, int margin) const;
    std::vector<Span> ShareOut(const std::vector<Track>& tracks, int margin, int start, int available) const;

    Vector2i MeasureContent(WindowHandle window) override;
    void Place(WindowHandle window, Vector2i position, Vector2i size) override;

    int m_margin = 0;
    int m_spacing = 7;
    std::vector<Track> m_columns;
    std::vector<Track> m_rows;
    std::vector<std::unique_ptr<LayoutItem>> m_cells; ///< Row by row; null where there is nothing.
};

} // namespace Core::Windows
