/*
 * Holds what properties share: the handlers, the read-only flag, a token for noticing deletion,
 * and the placing of editors. Changes reach the handlers through one list, in calls that may end
 * with the property deleted.
 */
#include "Core/Windows/Properties/Property.h"

namespace Core::Types {

Property::Property(const String& name, PropertyHandler* handler, bool readOnly) : m_name(name), m_readOnly(readOnly) {
    AddHandler(handler);
}

void Property::SetReadOnly(bool readOnly) {
    // The flag is already new when handlers hear of it, and setting the same state again tells
    // nobody.
    if (std::exchange(m_readOnly, readOnly) != readOnly)
        m_handlers.Notify(&PropertyHandler::OnReadOnlyChanged, *this);
}

bool Property::AddHandler(PropertyHandler* handler) {
    if (handler)
        m_handlers.Add(handler);
    return handler != nullptr;
}

void Property::RemoveHandler(const PropertyHandler* handler) {
    m_handlers.Remove(handler);
}

void Property::NotifyValueChanged() {
    // Nothing here touches the property after this call, since a handler may have deleted it.
    m_handlers.Notify(&PropertyHandler::OnValueChanged, *this);
}

void Property::NotifyEditCommitted() {
    m_handlers.Notify(&PropertyHandler::OnEditCommitted, *this);
}

std::weak_ptr<const void> Property::WatchLife() {
    // The token is made at the first request. The property holds the only lasting strong
    // reference, so the weak one expires with it.
    if (!m_life)
        m_life = std::make_shared<bool>();
    return m_life;
}

void Property::PlaceEditor(Windows::WindowHandle editor, const Rect2i& cell) {
    editor.Move(cell);
    editor.BringToTop();
    editor.SetFocus();
}

} // namespace Core::Types
