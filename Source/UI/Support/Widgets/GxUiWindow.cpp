/*
 * Links windows into a tree and walks it to place and paint them. Construction appends a window to
 * its siblings and destruction takes it out again, so the lists hold bare pointers that own
 * nothing. Painting goes from parent to child, in sibling order.
 */
#include "UI/Support/Widgets/GxUiWindow.h"

#include "UI/Support/Widgets/GxUiSpace.h"

#include <cassert>

namespace UI::Support {

GxUiWindow::GxUiWindow(GxUiSpace& space, GxUiWindow* parent, Clipping clipping)
    : m_space(space), m_parent(parent), m_clipping(clipping) {
    GetSiblings().push_back(this);
}

GxUiWindow::~GxUiWindow() {
    // Children must go first, since their destructors still reach into this window's child list
    // and layout.
    assert(m_children.empty());
    m_space.Forget(*this);
    std::erase(GetSiblings(), this);
    if (m_parent && m_parent->m_layout)
        m_parent->m_layout->RemoveWindow(*this);
}

std::vector<GxUiWindow*>& GxUiWindow::GetSiblings() const {
    return m_parent ? m_parent->m_children : m_space.m_windows;
}

GxUiLayout& GxUiWindow::SetLayout(Orientations orientation) {
    m_layout = std::make_unique<GxUiLayout>(m_space, orientation);
    return *m_layout;
}

void GxUiWindow::SetRect(const Rect2i& rect) {
    m_rect = rect;
    if (m_layout)
        m_layout->Arrange(GetArea());
}

Rect2i GxUiWindow::GetAbsoluteRect() const {
    if (!m_parent)
        return m_rect;
    // A parent at (10, 20) and a child at (5, 5) give (15, 25).
    return Rect2i::FromSize(m_parent->GetAbsoluteRect().GetPosition() + m_rect.GetPosition(), m_rect.GetSize());
}

Vector2i GxUiWindow::Measure() const {
    return m_layout ? m_layout->Measure() : Vector2i();
}

void GxUiWindow::PaintTree(const GxUiDrawContext& context, DrawState state) {
    if (!Visible || !m_rect.Valid)
        return;

    state.Transform.PreMultiply(Matrix4f::Translation(m_rect.Left, m_rect.Top, 0));
    if (m_clipping == Clipping::On) {
        // The clip is in the target's pixels, so its origin comes from the accumulated
        // translation.
        const Vector3f origin = state.Transform.GetTranslation();
        state.Clip = PixelRectangle{static_cast<int>(origin.x), static_cast<int>(origin.y), GetWidth(), GetHeight()};
    }
    OnPaint(context, state);

    // The state is a copy, so siblings share one layer and the caller's stays unchanged.
    ++state.Layer;
    for (GxUiWindow* child : m_children)
        child->PaintTree(context, state);
}

} // namespace UI::Support
