#pragma once

#include "Core/Windows/UserAction.h"
#include "Core/Windows/WindowHandle.h"
#include "Platform/Desktop/MenuItem.h"

#include <memory>
#include <vector>

namespace Core::Windows {

/// A tree of actions, shown as a window's menu bar or as a popup menu. Its actions must outlive it.
///
/// One thread builds it, and a menu bar is complete before `Window::SetMenu`. Any thread may then search it and change
/// its actions.
class Menu : public UserAction::Host {
public:
    Menu() = default;
    virtual ~Menu();
    Menu(const Menu&) = delete;
    Menu& operator=(const Menu&) = delete;

    void AddAction(UserAction& action);
    Menu& AddSubMenu(const String& title);
    void AddSeparator();
    bool IsEmpty() const { return m_items.empty(); }

    /// Shows the actions in their present state and gives the one that the user chooses, without running it, or null.
    /// A window thread goes on with its frames meanwhile.
    UserAction* TrackPopup(WindowHandle owner, Vector2i screenPosition) const;
    UserAction* TrackPopupAtCursor(WindowHandle owner) const;

    /// The first action with that shortcut: the menu's own come before those of its submenus.
    UserAction* FindActionByKey(KeyCode keyCode) const;
    /// The action of a menu item that the desktop reported as chosen, or null.
    UserAction* FindActionByCommand(std::uintptr_t id) const;

    /// Disables every action, so that only those that a window enables before `EndUpdate` are enabled afterwards.
    /// The items do not change in between.
    void BeginUpdate();
    void EndUpdate();

    void UpdateAction(UserAction& action) override;

    /// The items as the desktop is to show them in `shownIn`, or as a menu bar. An item names its shortcut only when
    /// the keys pressed there reach its action, so a popup names those of the actions that its window's menu bar
    /// holds, and of two actions with one key only the first names it.
    std::vector<Platform::Desktop::MenuItem> Describe(WindowHandle shownIn = {}) const;

private:
    friend class Window;

    /// A separator has neither an action nor a submenu.
    struct Item {
        UserAction* Action = nullptr;
        std::unique_ptr<Menu> SubMenu;
        String Title;
    };

    /// Becomes the menu bar of `window`, or with null of none.
    void AttachTo(WindowHandle window);

    /// The first that `matches`, own actions before those of submenus.
    UserAction* FindAction(const std::function<bool(UserAction&)>& matches) const;
    void ForEachAction(const std::function<void(UserAction&)>& call) const;
    void ShowState(UserAction& action) const;
    /// `shortcuts` is the menu in which keys find their actions, or null.
    std::vector<Platform::Desktop::MenuItem> Describe(const Menu* shortcuts) const;

    Menu* m_root = this;
    std::vector<Item> m_items;

    // These count in the root only.
    std::atomic<WindowHandle> m_window;
    std::atomic<bool> m_isUpdating = false;
};

} // namespace Core::Windows
