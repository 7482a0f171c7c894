#pragma once

#include "Core/Windows/SubClassWindow.h"

#include <vector>

namespace Core::Windows::Controls {

/// Shows one of its pages at a time, under a row of tabs.
class TabWindow final : public SubClassWindow {
public:
    static TabWindow* Create(WindowHandle parent);

    /// The page is a child of this window. The first is shown, and later ones are hidden.
    void AddTab(WindowHandle page, const String& title);

    /// -1 while there is no page.
    int GetSelectedIndex() const { return m_selectedIndex; }
    /// An index that no page has changes nothing.
    void SelectTab(int index);

private:
    std::unique_ptr<Platform::Desktop::Peer> CreatePeer(const Platform::Desktop::PeerSetup& setup) override;
    void OnSize(WindowEvent&, int, int) override { ArrangePages(); }
    void OnDpiChanged() override { ArrangePages(); }

    void ArrangePages();

    std::vector<WindowHandle> m_pages;
    int m_selectedIndex = -1;
};

} // namespace Core::Windows::Controls
