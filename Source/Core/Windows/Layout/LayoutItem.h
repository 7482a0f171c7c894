#pragma once

#include "Core/Windows/WindowHandle.h"

namespace Core::Windows {

enum class LayoutAlignment { Fill = 0, CenterVertically = 1 };

/// A node of the tree that places a window's children. Sizes and margins are given in 96-dpi units, and measured and
/// arranged in pixels of the window that is passed in. One thread uses a tree.
class LayoutItem {
public:
    virtual ~LayoutItem() = default;
    LayoutItem(const LayoutItem&) = delete;
    LayoutItem& operator=(const LayoutItem&) = delete;

    /// The weights by which it shares in space that is left over.
    Vector2i GetStretch() const { return m_stretch; }
    void SetStretch(Vector2i stretch) { m_stretch = stretch; }

    /// A hidden item takes no room from the next `Arrange` on.
    bool IsHidden() const { return m_isHidden; }
    virtual void SetHidden(bool hidden) { m_isHidden = hidden; }

    /// The least size that it needs.
    Vector2i Measure(WindowHandle window) { return m_measured = MeasureContent(window); }

    /// Measures the tree once, and places it in a rectangle of the window's client area.
    void Arrange(WindowHandle window, int x, int y, int width, int height) {
        Measure(window);
        Place(window, {x, y}, {width, height});
    }

protected:
    explicit LayoutItem(Vector2i stretch) : m_stretch(stretch) {}

private:
    friend class BoxLayout;
    friend class LayoutWindowItem;
    friend class TableLayout;

    virtual Vector2i MeasureContent(WindowHandle window) = 0;

    /// Relies on the sizes that the last `Measure` left in the tree.
    virtual void Place(WindowHandle window, Vector2i position, Vector2i size) = 0;

    /// A length times a factor, truncated.
    static int Squeeze(int length, float factor) { return static_cast<int>(static_cast<float>(length) * factor); }

    /// What makes `needed` fit into `available`, and never more than 1.
    static float SqueezeFactor(int needed, int available) {
        return needed > std::max(available, 0) ? static_cast<float>(std::max(available, 0)) / static_cast<float>(needed)
                                               : 1.0f;
    }

    Vector2i m_stretch;
    Vector2i m_measured;
    bool m_isHidden = false;
};

} // namespace Core::Windows
