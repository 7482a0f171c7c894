/*
 * Measures a row or column from its items and then hands each item its rectangle, going down into
 * nested layouts. Both passes work in oriented coordinates, where x runs along the layout, and
 * swap back at the edges. Arranging measures again, so sizes that changed since the last pass are
 * picked up.
 */
#include "UI/Support/Widgets/GxUiLayout.h"

#include "UI/Support/Widgets/GxUiSpace.h"

namespace UI::Support {

Vector2i GxUiLayout::Item::Measure() const {
    if (Window)
        return Window->Measure();
    return Layout ? Layout->Measure() : Vector2i(FixedSize, FixedSize);
}

void GxUiLayout::AddWindow(GxUiWindow& window, int stretch) {
    m_items.push_back({.Window = &window, .Stretch = stretch});
}

GxUiLayout& GxUiLayout::AddLayout(Orientations orientation, int stretch) {
    m_items.push_back({.Layout = std::make_unique<GxUiLayout>(m_space, orientation), .Stretch = stretch});
    return *m_items.back().Layout;
}

void GxUiLayout::AddStretch(int stretch, int size) {
    m_items.push_back({.FixedSize = size, .Stretch = stretch});
}

// The remaining items keep their rectangles until the next Arrange. Nested layouts and gaps have a
// null window, so they never match.
bool GxUiLayout::RemoveWindow(const GxUiWindow& window) {
    if (const auto item = std::ranges::find(m_items, &window, &Item::Window); item != m_items.end()) {
        m_items.erase(item);
        return true;
    }
    return std::ranges::any_of(m_items,
                               [&](const Item& item) { return item.Layout && item.Layout->RemoveWindow(window); });
}

Vector2i GxUiLayout::Measure() const {
    // An empty layout has no gaps; without the test, the count less one would come out as minus
    // one gap.
    Vector2i content(m_items.empty() ? 0 : Spacing * static_cast<int>(m_items.size() - 1), 0);
    for (const Item& item : m_items) {
        const Vector2i size = Oriented(m_orientation, item.Measure());
        content = {content.x + size.x, std::max(content.y, size.y)};
    }
    const int margins = m_space.ToPixels(2 * Margin);
    // The content is swapped back before the minimum applies, so it bounds the real width in
    // either orientation.
    return Max(Oriented(m_orientation, content) + Vector2i(margins, margins), Vector2i(MinimumWidth, 0));
}

void GxUiLayout::Arrange(const Rect2i& area) {
    const int preferred = Oriented(m_orientation, Measure()).x;
    const Vector2i available = Max(Oriented(m_orientation, area.GetSize()), Vector2i());
    // Items of 100 and 50 with a spacing of 10 prefer 160. In 80 pixels the factor is 0.5, which
    // gives 50 + 5 + 25.
    const float shrink = available.x < preferred ? static_cast<float>(available.x) / preferred : 1.0f;
    const auto shrunk = [shrink](int length) { return static_cast<int>(length * shrink); };

    int totalStretch = 0;
    for (const Item& item : m_items)
        totalStretch += item.Stretch;

    const int spare = available.x - shrunk(preferred);
    const int margin = m_space.ToPixels(Margin);
    Vector2i position = Oriented(m_orientation, area.GetPosition()) + Vector2i(shrunk(margin), margin);
    for (const Item& item : m_items) {
        // With 200 pixels for that same 160, 40 are spare; stretches of 1 and 3 add 10 and 30. The
        // division rounds down, so a few pixels can stay unused at the end.
        const int share = totalStretch > 0 ? spare * item.Stretch / totalStretch : 0;
        // Across the layout every item gets the full room less the margins, whatever it measured.
        const Vector2i size(shrunk(Oriented(m_orientation, item.Measure()).x) + share, available.y - 2 * margin);
        const Rect2i rect = Rect2i::FromSize(Oriented(m_orientation, position), Oriented(m_orientation, size));
        if (item.Window)
            item.Window->SetRect(rect);
        else if (item.Layout)
            item.Layout->Arrange(rect);
        position.x += size.x + shrunk(Spacing);
    }
}

} // namespace UI::Support
