/*
 * Keeps a list of pages in step with the tabs of its peer, whose callback and outside callers both
 * select through `SelectTab`.
 */
#include "Core/Windows/Controls/TabWindow.h"

#include "Platform/Desktop/Controls/TabsPeer.h"

namespace Core::Windows::Controls {

using Platform::Desktop::TabsPeer;

TabWindow* TabWindow::Create(WindowHandle parent) {
    return CreateControl(std::make_unique<TabWindow>(), parent);
}

void TabWindow::AddTab(WindowHandle page, const String& title) {
    m_pages.push_back(page);
    GetPeer<TabsPeer>().Add(title.View());
    // Turns the -1 of an empty window into 0 and leaves a later selection as it is.
    m_selectedIndex = std::max(m_selectedIndex, 0);
    page.SetVisible(m_pages.size() == 1);
    ArrangePages();
}

void TabWindow::SelectTab(int index) {
    if (index < 0 || index >= std::ssize(m_pages) || index == m_selectedIndex)
        return;
    GetPeer<TabsPeer>().Select(index);
    // Stores the new index and hides the page of the old one, which is not -1 here, since `AddTab`
    // selects the first page.
    m_pages[std::exchange(m_selectedIndex, index)].Hide();
    m_pages[index].Show();
}

std::unique_ptr<Platform::Desktop::Peer> TabWindow::CreatePeer(const Platform::Desktop::PeerSetup& setup) {
    return std::make_unique<TabsPeer>(setup, [this](int index) { SelectTab(index); });
}

void TabWindow::ArrangePages() {
    const Rect2i bounds = FromPlatform(GetPeer<TabsPeer>().PageBounds());
    for (const WindowHandle page : m_pages)
        page.Move(bounds);
}

} // namespace Core::Windows::Controls
