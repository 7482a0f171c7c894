#include "Core/Windows/Controls/PropertyView.h"

namespace Core::Windows::Controls {

void PropertyView::EndEdit() {
    if (m_editedProperty)
        m_editedProperty->EndEdit();
}

int PropertyView::GetRowHeight() const {
    return Platform::Desktop::LineHeight(GetFont()) + m_rowPadding;
}

void PropertyView::OpenEditor(Types::Property& property, const Rect2i& cell) {
    const WindowHandle handle = *this;
    if (property.BeginEdit(*this, cell))
        m_editedProperty = &property;
    else if (FromHandle(handle))
        OnEditorClosed();
}

// The editor has handed the focus to its parent, unless the user has taken it elsewhere.
void PropertyView::OnEditEnded(Types::Property&) {
    m_editedProperty = nullptr;
    Invalidate();
    OnEditorClosed();
}

std::unique_ptr<Platform::Desktop::Peer> PropertyView::CreatePeer(const Platform::Desktop::PeerSetup& setup) {
    return std::make_unique<RowsPeer>(setup, m_kind, static_cast<RowHandler&>(*this));
}

bool PropertyView::OnCreate(WindowEvent&) {
    Rows().SetRowHeight(GetRowHeight());
    return true;
}

void PropertyView::OnDpiChanged() {
    EndEdit();
    Rows().SetRowHeight(GetRowHeight());
}

void PropertyView::OnMouse(WindowEvent&, MouseKind kind, Vector2i position, Vector2f, Modifiers) {
    // Only once the button is up, or its release would close a drop-down list again.
    if (kind == MouseKind::LeftDoubleClick)
        m_editsOnRelease = Rows().RowAt(position.y) != RowsPeer::None && Rows().ColumnAt(position.x) != RowsPeer::None;
    else if (kind == MouseKind::LeftUp && std::exchange(m_editsOnRelease, false))
        PostInvoke([this] { OnEditRequested(); });
}

bool PropertyView::OnControlKey(const KeyInput& input) {
    if (input.Which != Key::Return)
        return false;
    if (input.Pressed && !input.Repeat)
        OnEditRequested();
    return true;
}

} // namespace Core::Windows::Controls
