#pragma once

#include "Core/Types/Composite/Rect2i.h"
#include "Core/Vocabulary.h"

#include <memory>
#include <vector>

namespace UI::Support {

using Core::Types::Composite::Rect2i;

class GxUiSpace;
class GxUiWindow;

enum class Orientations : std::int32_t { Horizontal = 0, Vertical = 1 };

/// Swaps x and y for a vertical orientation, so that x runs along it. Doing so again swaps them back.
constexpr Vector2i Oriented(Orientations orientation, Vector2i vector) {
    return orientation == Orientations::Horizontal ? vector : Vector2i(vector.y, vector.x);
}

/// Puts the children of a window in a row or a column. Spare room is shared out by the stretch values, and a lack of
/// room shrinks every item in proportion.
class GxUiLayout final {
public:
    GxUiLayout(const GxUiSpace& space, Orientations orientation) : m_space(space), m_orientation(orientation) {}

    int Margin = 0;       ///< On all four sides, in 96-dpi units.
    int Spacing = 0;      ///< Pixels.
    int MinimumWidth = 0; ///< Pixels.

    void AddWindow(GxUiWindow& window, int stretch = 0);

    /// Adds an empty layout, which lives as long as this one.
    GxUiLayout& AddLayout(Orientations orientation, int stretch = 0);

    /// Adds a gap that measures `size` pixels either way.
    void AddStretch(int stretch, int size = 0);

    /// Also looks in the nested layouts. False when the window is in none.
    bool RemoveWindow(const GxUiWindow& window);

    Vector2i Measure() const;
    void Arrange(const Rect2i& area);

private:
    struct Item {
        GxUiWindow* Window = nullptr;
        std::unique_ptr<GxUiLayout> Layout{};
        int FixedSize = 0;
        int Stretch = 0;

        Vector2i Measure() const;
    };

    const GxUiSpace& m_space;
    Orientations m_orientation;
    std::vector<Item> m_items;
};

} // namespace UI::Support
