#pragma once

#include "Core/Windows/Layout/LayoutItem.h"

namespace Core::Windows {

/// A window of a given size in a layout, which does not own it. Without a window it is a gap.
class LayoutWindowItem final : public LayoutItem {
public:
    LayoutWindowItem(WindowHandle window, Vector2i size, Vector2i stretch, LayoutAlignment alignment);

    WindowHandle GetWindow() const { return m_window; }

    /// In 96-dpi units.
    Vector2i GetSize() const { return m_size; }
    void SetSize(Vector2i size) { m_size = size; }

    /// What the last `Arrange` gave it, in pixels.
    Rect2i GetRectangle() const { return m_rectangle; }

    /// Also hides or shows the window.
    void SetHidden(bool hidden) override;

private:
    Vector2i MeasureContent(WindowHandle window) override;
    void Place(WindowHandle window, Vector2i position, Vector2i size) override;

    WindowHandle m_window;
    Vector2i m_size;
    LayoutAlignment m_alignment;
    Rect2i m_rectangle;
};

} // namespace Core::Windows
