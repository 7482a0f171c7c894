#pragma once

#include "Core/Windows/WindowTypes.h"
#include "UI/Support/Widgets/GxUiDrawContext.h"
#include "UI/Support/Widgets/GxUiLayout.h"

namespace UI::Support {

using Core::Windows::Modifiers;
using Core::Windows::MouseKind;

class GxUiSpace;

/// A rectangle of a `GxUiSpace` that paints itself and takes the mouse. Its maker owns it, as a member or by a
/// pointer, and its parent outlives it. When it goes it leaves its parent, its parent's layout and any drag.
class GxUiWindow {
public:
    using DrawState = PrimitiveBuffer::DrawState;

    enum class Clipping : bool { Off, On }; ///< Whether it and its children paint only inside its rectangle.

    explicit GxUiWindow(GxUiSpace& space, GxUiWindow* parent = nullptr, Clipping clipping = Clipping::Off);
    explicit GxUiWindow(GxUiWindow* parent, Clipping clipping = Clipping::Off)
        : GxUiWindow(parent->m_space, parent, clipping) {}
    virtual ~GxUiWindow();
    GxUiWindow(const GxUiWindow&) = delete;
    GxUiWindow& operator=(const GxUiWindow&) = delete;

    /// A hidden window is neither hit nor painted, but keeps its room in a layout.
    bool Visible = true;

    GxUiSpace& GetSpace() const { return m_space; }
    GxUiWindow* GetParent() const { return m_parent; }
    std::span<GxUiWindow* const> GetChildren() const { return m_children; }

    /// Gives the window a new, empty layout, which `SetRect` arranges.
    GxUiLayout& SetLayout(Orientations orientation);
    GxUiLayout* GetLayout() const { return m_layout.get(); }

    /// In the parent's pixels. It is not valid, and the window not painted, until it has been set.
    const Rect2i& GetRect() const { return m_rect; }
    virtual void SetRect(const Rect2i& rect);

    int GetWidth() const { return m_rect.GetWidth(); }
    int GetHeight() const { return m_rect.GetHeight(); }

    /// In the window's own pixels, and in the view's.
    Rect2i GetArea() const { return Rect2i::FromSize({}, m_rect.GetSize()); }
    Rect2i GetAbsoluteRect() const;

    /// The size that it would like, in pixels.
    virtual Vector2i Measure() const;

    /// `point` is in the window's own pixels. Moves come only between a press on the window and its release. A wheel
    /// event that gets false goes on to the parent.
    virtual bool OnMouse(MouseKind /*kind*/, Vector2i /*point*/, Vector2f /*wheel*/, Modifiers /*modifiers*/) {
        return false;
    }

    /// The state draws in the window's own pixels.
    virtual void OnPaint(const GxUiDrawContext& /*context*/, DrawState /*state*/) {}

    /// Whether it takes the mouse at a point of its rectangle, in its own pixels, that none of its children covers.
    /// One that paints nothing there lets the mouse through to what lies behind it: a later sibling, or the view.
    virtual bool IsSolidAt(Vector2i /*point*/) const { return true; }

private:
    friend class GxUiSpace;

    std::vector<GxUiWindow*>& GetSiblings() const;
    void PaintTree(const GxUiDrawContext& context, DrawState state);

    GxUiSpace& m_space;
    GxUiWindow* const m_parent;
    const Clipping m_clipping;
    Rect2i m_rect;
    std::unique_ptr<GxUiLayout> m_layout;
    std::vector<GxUiWindow*> m_children;
};

} // namespace UI::Support
