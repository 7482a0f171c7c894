#pragma once

#include "Core/Collections/Entry.h"
#include "Core/ReferenceCounted.h"

#include <algorithm>
#include <cassert>
#include <vector>

namespace Core::Types::Collections {

/// An array of objects, each of them owned or only referred to. Its owner locks it. It is a range of `T*`.
template <typename T>
class PtrArrayList : public ReferenceCounted {
public:
    std::size_t GetCount() const { return m_items.size(); }
    bool IsEmpty() const { return m_items.empty(); }

    /// Null when the index is not below the count.
    T* Get(std::size_t index) const { return index < GetCount() ? m_items[index] : nullptr; }

    T* operator[](std::size_t index) const {
        assert(index < GetCount());
        return m_items[index];
    }

    /// The first index of `item`, or -1.
    int IndexOf(const T* item) const {
        const auto found = std::ranges::find(m_items, item);
        return found == end() ? -1 : static_cast<int>(found - begin());
    }

    /// The first item that `accepts`, which takes a `T*`, or null.
    template <typename Predicate>
    T* FindFirst(Predicate accepts) const {
        const auto found = std::ranges::find_if(m_items, accepts);
        return found == end() ? nullptr : *found;
    }

    /// Both return the item.
    T* Add(T* item) { return Place(GetCount(), item); }
    T* AddOwned(std::unique_ptr<T> item) { return Place(GetCount(), std::move(item)); }

    /// Owns `item` from now on. False, with the item deleted, when it is null or the index is beyond the count.
    bool Insert(std::unique_ptr<T> item, std::size_t index) {
        return item && index <= GetCount() && Place(index, std::move(item));
    }

    /// Takes an entry out, and only then deletes its item if the list owns it.
    void RemoveAt(std::size_t index) { ReleaseAt(index); }

    /// Takes an entry out, and hands its item over if the list owns it.
    std::unique_ptr<T> ReleaseAt(std::size_t index) {
        assert(index < GetCount());
        std::unique_ptr<T> owner = std::move(m_owners[index]);
        m_items.erase(m_items.begin() + index);
        m_owners.erase(m_owners.begin() + index);
        return owner;
    }

    void Clear() { const PtrArrayList removed = std::move(*this); }

    void ReserveEntries(std::size_t capacity) {
        m_items.reserve(capacity);
        m_owners.reserve(capacity);
    }

    /// Stable. `less` takes two `const T&`.
    template <typename Less>
    void Sort(Less less) {
        std::vector<Entry<T>> entries(m_items.begin(), m_items.end());
        for (std::size_t index = 0; index < entries.size(); ++index)
            entries[index].Owner = std::move(m_owners[index]);
        std::ranges::stable_sort(entries, [&](const auto& a, const auto& b) { return less(*a.Item, *b.Item); });
        Clear();
        for (Entry<T>& entry : entries)
            Place(GetCount(), std::move(entry));
    }

    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    T* Place(std::size_t index, Entry<T> entry) {
        m_items.insert(m_items.begin() + index, entry.Item);
        m_owners.insert(m_owners.begin() + index, std::move(entry.Owner));
        return entry.Item;
    }

    std::vector<T*> m_items;
    std::vector<std::unique_ptr<T>> m_owners; ///< One for each item; null where it belongs to someone else.
};

} // namespace Core::Types::Collections
