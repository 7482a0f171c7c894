/*
 * Keeps the items of a drop-down list in step with the rows of its platform peer, so that an index
 * means the same in both. A choice in the peer travels through a posted call to `ReportChoice`,
 * which tells the handler.
 */
#include "Core/Windows/Controls/ComboBox.h"

#include "Platform/Desktop/Controls/ComboBoxPeer.h"

#include <algorithm>

namespace Core::Windows::Controls {

using Platform::Desktop::ComboBoxPeer;

ComboBox* ComboBox::Create(WindowHandle parent, ComboBoxHandler* handler, bool sorted) {
    return CreateControl(std::make_unique<ComboBox>(handler, sorted), parent);
}

Vector2i ComboBox::GetPreferredSize() {
    const int side = Platform::Desktop::LineHeight({}) + 8;
    return {side, side};
}

ComboBoxItem& ComboBox::AddItem(std::unique_ptr<ComboBoxItem> item) {
    ComboBoxItem& added = *item;
    auto place = m_items.end();
    // The upper bound puts an item behind those with an equal text, so equals keep the order in
    // which they were added.
    if (m_isSorted)
        place = std::ranges::upper_bound(m_items, added.GetText(), String::Comparer{false}, &ComboBoxItem::GetText);
    const int index = static_cast<int>(place - m_items.begin());

    m_items.insert(place, std::move(item));
    added.m_owner = this;
    // The items behind the new one have moved up: inserting at 1 into three items renumbers 1, 2
    // and 3.
    for (int later = index; later < std::ssize(m_items); ++later)
        m_items[later]->m_index = later;
    GetPeer<ComboBoxPeer>().Insert(index, added.GetText().View());
    return added;
}

void ComboBox::Clear() {
    GetPeer<ComboBoxPeer>().Clear();
    m_items.clear();
}

ComboBoxItem* ComboBox::GetItem(int index) const {
    return index >= 0 && index < std::ssize(m_items) ? m_items[index].get() : nullptr;
}

ComboBoxItem* ComboBox::GetSelectedItem() const {
    return GetItem(GetPeer<ComboBoxPeer>().Selection());
}

void ComboBox::SelectItem(const ComboBoxItem* item) {
    assert(!item || item->GetOwner() == this);
    GetPeer<ComboBoxPeer>().Select(item ? item->GetIndex() : -1);
}

void ComboBox::DropDown() {
    GetPeer<ComboBoxPeer>().DropDown();
}

std::unique_ptr<Platform::Desktop::Peer> ComboBox::CreatePeer(const Platform::Desktop::PeerSetup& setup) {
    // Posted, since the list closes before the box takes the item that was clicked.
    return std::make_unique<ComboBoxPeer>(setup, [this] {
        // Further callbacks before the posted call runs are merged into it.
        if (!std::exchange(m_isChoicePending, true))
            PostInvoke([this] { ReportChoice(); });
    });
}

void ComboBox::ReportChoice() {
    m_isChoicePending = false;
    if (!m_handler)
        return;
    // Copied beforehand, since the first call may destroy the box and `m_handler` must not be read
    // after that.
    const WindowHandle handle = *this;
    m_handler->OnComboBoxSelection(*this);
    if (FromHandle(handle))
        m_handler->OnComboBoxDone(*this);
}

} // namespace Core::Windows::Controls
