#pragma once

#include "Core/Concurrency/HandlerList.h"
#include "Core/Windows/WindowTypes.h"

#include <atomic>

namespace Core::Windows {

/// A command that menus, shortcuts and buttons give. It does not know what it does: a window's `HandleUserAction` does.
/// Any thread may use it. It must outlive its hosts.
class UserAction {
public:
    /// Something that shows actions.
    class Host {
    public:
        /// Called on the thread that changed the action.
        virtual void UpdateAction(UserAction& action) = 0;

    protected:
        ~Host() = default;
    };

    explicit UserAction(const String& text, bool enabled = false, KeyCode keyCode = KeyCode::None);
    virtual ~UserAction() = default;
    UserAction(const UserAction&) = delete;
    UserAction& operator=(const UserAction&) = delete;

    /// As a menu shows it, as in "Ctrl+Shift+Q"; empty for none.
    static String GetShortcutName(KeyCode keyCode);

    const String& GetText() const { return m_text; }
    KeyCode GetKeyCode() const { return m_keyCode; }

    /// Whether a window has spoken for it since the last update walk began.
    bool IsClaimed() const { return m_claimed; }
    bool IsEnabled() const { return m_enabled; }
    bool IsChecked() const { return m_checked; }

    /// The hosts are told only of a change.
    void SetEnabled(bool claimed, bool enabled);
    void SetChecked(bool checked);

    void AddHost(Host* host);
    void RemoveHost(const Host* host);

private:
    const String m_text;
    const KeyCode m_keyCode;
    std::atomic<bool> m_claimed = false;
    std::atomic<bool> m_enabled;
    std::atomic<bool> m_checked = false;
    Concurrency::HandlerList<Host> m_hosts;
};

} // namespace Core::Windows
