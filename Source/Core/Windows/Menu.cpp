/*
 * Keeps a tree of actions and mirrors it to the desktop as plain item descriptions. Describe
 * builds those for a menu bar or a popup, and the ids in them lead back to actions through
 * FindActionByCommand. Later changes of state go through UpdateAction and ShowState to the
 * window's peer. The submenus share the window and the update flag of their root, so a whole tree
 * is attached and updated as one.
 */
#include "Core/Windows/Menu.h"

#include "Core/Windows/Desktop.h"
#include "Core/Windows/PeerLink.h"
#include "Core/Windows/Window.h"
#include "Core/Windows/WindowTable.h"
#include "Platform/Desktop/Dialogs.h"
#include "Platform/Desktop/WindowPeer.h"

namespace Core::Windows {
namespace {

using Platform::Desktop::MenuItem;

/// An id is only ever compared with those of the menu's actions, never turned back into a pointer.
std::uintptr_t MenuItemId(const UserAction& action) {
    return reinterpret_cast<std::uintptr_t>(&action);
}

MenuItem DescribeAction(const UserAction& action, const Menu* shortcuts) {
    String text = action.GetText();
    const KeyCode key = action.GetKeyCode();
    // Without the test for None, the first action that has no key would count as reachable by it.
    const bool works = key != KeyCode::None && shortcuts && shortcuts->FindActionByKey(key) == &action;
    if (const String shortcut = UserAction::GetShortcutName(key); works && !shortcut.IsEmpty())
        text += "\t" + shortcut;
    return {MenuItem::Kinds::Command, text.ToWideBuffer(), MenuItemId(action), action.IsEnabled(), action.IsChecked()};
}

} // namespace

// The actions outlive the menu, so each has to forget it as a host. Clearing the items runs the
// same destructor for the submenus, and AttachTo then takes the menu bar off the window, if there
// is one.
Menu::~Menu() {
    for (const Item& item : m_items)
        if (item.Action)
            item.Action->RemoveHost(this);
    m_items.clear();
    AttachTo({});
}

void Menu::AddAction(UserAction& action) {
    m_items.push_back({&action});
    action.AddHost(this);
}

Menu& Menu::AddSubMenu(const String& title) {
    Menu& subMenu = *m_items.emplace_back(Item{nullptr, std::make_unique<Menu>(), title}).SubMenu;
    // The root is passed on before the caller can add deeper submenus, so these inherit the top
    // menu and not their direct parent.
    subMenu.m_root = m_root;
    return subMenu;
}

void Menu::AddSeparator() {
    m_items.emplace_back();
}

std::vector<MenuItem> Menu::Describe(WindowHandle shownIn) const {
    return Describe(shownIn.IsNull() ? m_root : Window::FindShortcutMenu(shownIn));
}

std::vector<MenuItem> Menu::Describe(const Menu* shortcuts) const {
    std::vector<MenuItem> items;
    for (const Item& item : m_items) {
        if (item.Action)
            items.push_back(DescribeAction(*item.Action, shortcuts));
        else if (item.SubMenu)
            items.push_back({.Kind = MenuItem::Kinds::SubMenu,
                             .Text = item.Title.ToWideBuffer(),
                             .Items = item.SubMenu->Describe(shortcuts)});
        else
            items.emplace_back();
    }
    return items;
}

void Menu::AttachTo(WindowHandle window) {
    const auto show = [](WindowHandle target, Menu* menu) {
        if (target.IsNull())
            return;
        WindowTable::With(target, [menu](WindowState& state) { state.ActionHost = menu; });
        // The items are described here, on the calling thread, and the call carries its own copy
        // to the peer.
        PeerLink::ChangeWindow(target, [items = menu ? menu->Describe() : std::vector<MenuItem>()](
                                           Platform::Desktop::WindowPeer& peer) { peer.SetMenuBar(items); });
    };
    // The old window loses its menu before the new one gets it; a null handle on either side is
    // skipped.
    show(m_window.exchange(window), nullptr);
    show(window, this);
}

UserAction* Menu::TrackPopup(WindowHandle owner, Vector2i screenPosition) const {
    if (IsEmpty())
        return nullptr;
    std::optional<std::uintptr_t> chosen;
    // The capture builds the items before the modal call begins. If nothing is chosen, the id
    // stays empty and the result is null.
    Desktop::RunModal([&, items = Describe(owner)] {
        chosen = Platform::Desktop::ShowPopupMenu(PeerLink::PeerOf(owner), items, ToPlatform(screenPosition));
    });
    return chosen ? FindActionByCommand(*chosen) : nullptr;
}

UserAction* Menu::TrackPopupAtCursor(WindowHandle owner) const {
    return TrackPopup(owner, Desktop::GetCursorPosition());
}

UserAction* Menu::FindAction(const std::function<bool(UserAction&)>& matches) const {
    // Two passes let an own action win over one in a submenu listed before it. Below that the
    // search goes depth first: everything inside the first submenu comes before the second.
    for (const Item& item : m_items)
        if (item.Action && matches(*item.Action))
            return item.Action;
    for (const Item& item : m_items)
        if (UserAction* found = item.SubMenu ? item.SubMenu->FindAction(matches) : nullptr)
            return found;
    return nullptr;
}

UserAction* Menu::FindActionByKey(KeyCode keyCode) const {
    return FindAction([keyCode](const UserAction& action) { return action.GetKeyCode() == keyCode; });
}

UserAction* Menu::FindActionByCommand(std::uintptr_t id) const {
    return FindAction([id](const UserAction& action) { return MenuItemId(action) == id; });
}

void Menu::ForEachAction(const std::function<void(UserAction&)>& call) const {
    // Answering false to every action keeps the search from stopping, so it visits the whole tree.
    FindAction([&](UserAction& action) {
        call(action);
        return false;
    });
}

void Menu::BeginUpdate() {
    // The flag is set before the actions change, so that UpdateAction stays silent for them. It is
    // a flag and not a count: the first EndUpdate ends the update, however many were begun.
    m_root->m_isUpdating = true;
    ForEachAction([](UserAction& action) { action.SetEnabled(false, false); });
}

void Menu::EndUpdate() {
    m_root->m_isUpdating = false;
    ForEachAction([this](UserAction& action) { ShowState(action); });
}

void Menu::UpdateAction(UserAction& action) {
    if (!m_root->m_isUpdating)
        ShowState(action);
}

void Menu::ShowState(UserAction& action) const {
    const WindowHandle window = m_root->m_window;
    if (window.IsNull())
        return;
    // The state is read when the call runs, since one that was posted can be overtaken.
    PeerLink::ChangeWindow(window, [window, id = MenuItemId(action)](Platform::Desktop::WindowPeer& peer) {
        // The action is looked up again by its id in the menu that the window has by then. One
        // that has left that menu is not found, and nothing is touched.
        const Menu* const menu = WindowTable::With(window, &WindowState::ActionHost);
        if (const UserAction* shown = menu ? menu->FindActionByCommand(id) : nullptr)
            peer.SetMenuItemState(id, shown->IsEnabled(), shown->IsChecked());
    });
}

} // namespace Core::Windows
