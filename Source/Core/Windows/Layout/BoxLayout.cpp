/*
 * Lays out items in a row or a column in two passes. MeasureContent adds up the visible items, and
 * Place then divides the real space by the sizes left in m_measured, so measuring has to come
 * first. Both work with x along the box and swap axes through Turn, which lets the same code serve
 * both orientations.
 */
#include "Core/Windows/Layout/BoxLayout.h"

#include <ranges>

namespace Core::Windows {
namespace {

constexpr auto VisibleItems = std::views::filter([](const auto& item) { return !item->IsHidden(); });

} // namespace

BoxLayout::BoxLayout(Orientation orientation, int margin)
    : LayoutItem({1, 1}),
      m_orientation(orientation),
      m_margin(margin),
      m_spacing(orientation == Orientation::Vertical ? 7 : 6) {}

template <typename Item, typename... Arguments>
Item& BoxLayout::Add(Arguments... arguments) {
    // Each item lives behind its own pointer, so the returned reference outlasts growth of m_items
    // and ends with Clear or the box.
    return static_cast<Item&>(*m_items.emplace_back(std::make_unique<Item>(arguments...)));
}

LayoutWindowItem& BoxLayout::AddWindow(WindowHandle window, Vector2i size, Vector2i stretch,
                                       LayoutAlignment alignment) {
    return Add<LayoutWindowItem>(window, size, stretch, alignment);
}

void BoxLayout::AddSpacer(Vector2i size, Vector2i stretch) {
    AddWindow({}, size, stretch);
}

BoxLayout& BoxLayout::AddBoxLayout(Orientation orientation) {
    return Add<BoxLayout>(orientation, 0);
}

TableLayout& BoxLayout::AddTableLayout(int columns, int rows) {
    return Add<TableLayout>(columns, rows);
}

void BoxLayout::SetHidden(bool hidden) {
    LayoutItem::SetHidden(hidden);
    // Showing the box also shows items that had been hidden one by one.
    for (const auto& item : m_items)
        item->SetHidden(hidden);
}

Vector2i BoxLayout::Turn(Vector2i vector) const {
    return m_orientation == Orientation::Horizontal ? vector : Vector2i(vector.y, vector.x);
}

Vector2i BoxLayout::MeasureContent(WindowHandle window) {
    Vector2i content;
    int gap = 0;
    for (const auto& item : m_items | VisibleItems) {
        // The gap is 0 before the first visible item and m_spacing before later ones, so a hidden
        // item leaves no double spacing.
        const Vector2i size = Turn(item->Measure(window));
        content = {content.x + std::exchange(gap, m_spacing) + size.x, std::max(content.y, size.y)};
    }
    return Turn(content) + window.ToPixels({2 * m_margin, 2 * m_margin});
}

void BoxLayout::Place(WindowHandle window, Vector2i position, Vector2i size) {
    // Items of 100 and 50 with stretch 1 and 2, spacing 6 and no margin need 156. A length of 186
    // leaves 30 extra, which makes them 110 and 70; a length of 78 gives the factor 0.5, so 50 and
    // 25 with 3 between.
    const auto [length, breadth] = Turn(size);
    const int needed = Turn(m_measured).x;
    const float factor = SqueezeFactor(needed, length);
    const int extra = std::max(length - needed, 0);

    int totalStretch = 0;
    for (const auto& item : m_items | VisibleItems)
        totalStretch += Turn(item->GetStretch()).x;

    const int margin = window.ToPixels(m_margin);
    Vector2i next = Turn(position) + Vector2i(Squeeze(margin, factor), margin);
    for (const auto& item : m_items | VisibleItems) {
        int share = Squeeze(Turn(item->m_measured).x, factor);
        if (totalStretch > 0)
            share += Turn(item->GetStretch()).x * extra / totalStretch;
        item->Place(window, Turn(next), Turn({share, breadth - 2 * margin}));
        next.x += share + Squeeze(m_spacing, factor);
    }
}

} // namespace Core::Windows
