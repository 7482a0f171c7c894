#pragma once

#include "Core/Windows/Controls/ComboBoxHandler.h"
#include "Core/Windows/Controls/ComboBoxItem.h"
#include "Core/Windows/SubClassWindow.h"

#include <vector>

namespace Core::Windows::Controls {

/// A drop-down list of items, which it owns. The handler may be null, and hears nothing of the setters.
class ComboBox final : public SubClassWindow {
public:
    /// A sorted box orders its items by their texts, without regard to case.
    static ComboBox* Create(WindowHandle parent, ComboBoxHandler* handler, bool sorted = false);

    ComboBox(ComboBoxHandler* handler, bool sorted) : m_handler(handler), m_isSorted(sorted) {}

    /// In 96-dpi units.
    static Vector2i GetPreferredSize();

    ComboBoxItem& AddItem(std::unique_ptr<ComboBoxItem> item);
    void Clear();

    /// Null for none.
    ComboBoxItem* GetItem(int index) const;
    ComboBoxItem* GetSelectedItem() const;
    void SelectItem(const ComboBoxItem* item);

    void DropDown();

private:
    std::unique_ptr<Platform::Desktop::Peer> CreatePeer(const Platform::Desktop::PeerSetup& setup) override;

    void ReportChoice();

    ComboBoxHandler* m_handler;
    bool m_isSorted;
    bool m_isChoicePending = false;
    std::vector<std::unique_ptr<ComboBoxItem>> m_items;
};

} // namespace Core::Windows::Controls
