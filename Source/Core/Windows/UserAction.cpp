/*
 * Keeps the state of a command and tells its hosts when the enabled or checked state changes. It
 * also turns key codes into the names that menus show.
 */
#include "Core/Windows/UserAction.h"

namespace Core::Windows {

UserAction::UserAction(const String& text, bool enabled, KeyCode keyCode)
    : m_text(text), m_keyCode(keyCode), m_enabled(enabled) {}

String UserAction::GetShortcutName(KeyCode keyCode) {
    // These codes must be looked up first, or the last lines would name them as Ctrl with a
    // character.
    constexpr std::pair<KeyCode, const char*> Named[] = {{KeyCode::None, ""},
                                                         {KeyCode::Backspace, "Backspace"},
                                                         {KeyCode::Return, "Return"},
                                                         {KeyCode::Escape, "Escape"},
                                                         {KeyCode::Delete, "Del"}};
    for (const auto& [code, name] : Named)
        if (code == keyCode)
            return name;
    if (keyCode >= KeyCode::F1 && keyCode <= KeyCode::F12)
        return Format("F{0}", static_cast<int>(keyCode) - static_cast<int>(KeyCode::F1) + 1);

    const auto character = static_cast<char16_t>(keyCode);
    // A capital's code includes Shift: 'Q' gives "Ctrl+Shift+Q", while 'q' falls through to
    // "Ctrl+Q".
    if (character >= u'A' && character <= u'Z')
        return Format("Ctrl+Shift+{0}", character);
    return Format("Ctrl+{0}", String(character).ToUpper());
}

void UserAction::SetEnabled(bool claimed, bool enabled) {
    // A change of the claim alone tells no host.
    m_claimed = claimed;
    // Exchange reads and writes in one step, so of two threads setting the same new state only one
    // notifies.
    if (m_enabled.exchange(enabled) != enabled)
        m_hosts.Notify(&Host::UpdateAction, *this);
}

void UserAction::SetChecked(bool checked) {
    if (m_checked.exchange(checked) != checked)
        m_hosts.Notify(&Host::UpdateAction, *this);
}

void UserAction::AddHost(Host* host) {
    if (host)
        m_hosts.Add(host);
}

void UserAction::RemoveHost(const Host* host) {
    m_hosts.Remove(host);
}

} // namespace Core::Windows
