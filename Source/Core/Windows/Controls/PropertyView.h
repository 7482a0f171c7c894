#pragma once

#include "Core/Windows/Properties/Property.h"
#include "Core/Windows/SubClassWindow.h"
#include "Platform/Desktop/Controls/RowsPeer.h"

namespace Core::Windows::Controls {

/// What the property list and the property table share: rows in which one property at a time is edited in place, from
/// Return or a double click until it is committed, cancelled or scrolled.
class PropertyView : public SubClassWindow,
                     private Types::Property::InlineEditingHost,
                     protected Platform::Desktop::RowsPeer::RowHandler {
public:
    /// Null while no editor is open.
    Types::Property* GetEditedProperty() const { return m_editedProperty; }

    /// Closes an open editor without taking its value.
    void EndEdit();

protected:
    using RowsPeer = Platform::Desktop::RowsPeer;

    /// `rowPadding` is what a row has beyond the height of its text, in pixels.
    PropertyView(RowsPeer::Kind kind, int rowPadding) : m_kind(kind), m_rowPadding(rowPadding) {}

    RowsPeer& Rows() const { return GetPeer<RowsPeer>(); }
    int GetRowHeight() const;

    /// A modal editor may take the view down before this returns.
    void OpenEditor(Types::Property& property, const Rect2i& cell);

    /// The user asks to edit where the selection is.
    virtual void OnEditRequested() = 0;
    /// Follows every `OpenEditor`: at once for a modal editor.
    virtual void OnEditorClosed() = 0;

    bool OnCreate(WindowEvent& event) override;
    void OnDestroy(WindowEvent&) override { EndEdit(); }
    void OnDpiChanged() override;
    void OnMouse(WindowEvent& event, MouseKind kind, Vector2i position, Vector2f wheel, Modifiers modifiers) override;
    bool OnControlKey(const KeyInput& input) override;

private:
    std::unique_ptr<Platform::Desktop::Peer> CreatePeer(const Platform::Desktop::PeerSetup& setup) override;
    bool WantsKey(Key key) const override { return key == Key::Return; }
    WindowHandle GetEditorParent() override { return *this; }
    void OnEditEnded(Types::Property&) override;
    void OnRowsScrolled() override { EndEdit(); }

    RowsPeer::Kind m_kind;
    int m_rowPadding;
    Types::Property* m_editedProperty = nullptr;
    bool m_editsOnRelease = false;
};

} // namespace Core::Windows::Controls
