/*
 * Links each new window into its parent's or owner's list and unlinks it on removal, all under one
 * lock, so that a window and its entry above it change together.
 */
#include "Core/Windows/WindowTable.h"

namespace Core::Windows {

WindowHandle WindowTable::Add(WindowState state) {
    const std::scoped_lock lock(s_lock);
    const WindowHandle window(++s_lastId);
    const bool isChild = HasFlags(state.Flags, WindowFlags::Child);
    if (isChild || !state.Owner.IsNull()) {
        // The child flag decides: a child that also names an owner is entered with its parent
        // alone.
        const auto above = s_windows.find((isChild ? state.Parent : state.Owner).Id());
        if (above == s_windows.end() || !above->second.Object)
            return {};
        (isChild ? above->second.Children : above->second.Owned).push_back(window);
    }
    s_windows.emplace(window.Id(), std::move(state));
    return window;
}

void WindowTable::Remove(WindowHandle window) {
    const std::scoped_lock lock(s_lock);
    // Extracting keeps the state alive after it has left the map, so its parent and owner can
    // still be looked up.
    const auto removed = s_windows.extract(window.Id());
    if (!removed)
        return;
    if (const auto parent = s_windows.find(removed.mapped().Parent.Id()); parent != s_windows.end())
        std::erase(parent->second.Children, window);
    if (const auto owner = s_windows.find(removed.mapped().Owner.Id()); owner != s_windows.end())
        std::erase(owner->second.Owned, window);
    if (s_shared.Focus == window)
        s_shared.Focus = {};
}

std::vector<WindowHandle> WindowTable::TopLevelWindows() {
    const std::scoped_lock lock(s_lock);
    std::vector<WindowHandle> windows;
    // Ids only grow and the map sorts by them, which gives the promised order.
    for (const auto& [id, state] : s_windows)
        if (state.Parent.IsNull())
            windows.emplace_back(id);
    return windows;
}

} // namespace Core::Windows
