#pragma once

#include "Core/Windows/Layout/LayoutWindowItem.h"
#include "Core/Windows/Layout/TableLayout.h"

#include <memory>
#include <vector>

namespace Core::Windows {

enum class Orientation { Horizontal = 0, Vertical = 1 };

/// A row or a column of items, which it owns. They share extra space by their stretch, and shrink alike when there is
/// too little.
class BoxLayout final : public LayoutItem {
public:
    /// The margin of the box that fills a window.
    static constexpr int RootMargin = 12;

    /// The spacing starts as 7 in a column and 6 in a row.
    explicit BoxLayout(Orientation orientation, int margin = RootMargin);

    /// Around all items, in 96-dpi units.
    void SetMargin(int margin) { m_margin = margin; }
    /// Between neighbours, in pixels at every DPI.
    void SetSpacing(int spacing) { m_spacing = spacing; }

    LayoutWindowItem& AddWindow(WindowHandle window, Vector2i size, Vector2i stretch = {},
                                LayoutAlignment alignment = LayoutAlignment::Fill);
    void AddSpacer(Vector2i size, Vector2i stretch = {});
    /// Both stretch (1, 1) and have no margin.
    BoxLayout& AddBoxLayout(Orientation orientation);
    TableLayout& AddTableLayout(int columns, int rows);

    /// Leaves the windows alone.
    void Clear() { m_items.clear(); }

    void SetHidden(bool hidden) override;

private:
    template <typename Item, typename... Arguments>
    Item& Add(Arguments... arguments);

    /// Turns a vector so that x runs along the box, and back again.
    Vector2i Turn(Vector2i vector) const;

    Vector2i MeasureContent(WindowHandle window) override;
    void Place(WindowHandle window, Vector2i position, Vector2i size) override;

    Orientation m_orientation;
    int m_margin;
    int m_spacing;
    std::vector<std::unique_ptr<LayoutItem>> m_items;
};

} // namespace Core::Windows
