#pragma once

#include "Core/Collections/Entry.h"
#include "Core/Collections/LookaheadIterator.h"
#include "Core/ReferenceCounted.h"

#include <algorithm>
#include <list>

namespace Core::Types::Collections {

/// A linked list of objects, each of them owned or only referred to. Its owner locks it.
/// The body of `for (T* item : list)` may remove that item.
template <typename T>
class PtrList : public ReferenceCounted {
public:
    using Iterator = LookaheadIterator<std::list<Entry<T>>, T*>;

    PtrList() = default;
    PtrList(PtrList&&) = default;
    PtrList& operator=(PtrList&&) = default;
    ~PtrList() override { Clear(); }

    std::size_t GetCount() const { return m_entries.size(); }
    bool IsEmpty() const { return m_entries.empty(); }
    bool Contains(const T* item) const { return std::ranges::find(*this, item) != end(); }

    /// Null when the list is empty.
    T* First() const { return IsEmpty() ? nullptr : m_entries.front().Item; }
    T* Last() const { return IsEmpty() ? nullptr : m_entries.back().Item; }

    // These return the item. A null one adds nothing.

    T* Append(T* item) { return Link(m_entries.end(), item); }
    T* Prepend(T* item) { return Link(m_entries.begin(), item); }
    T* AddOwned(std::unique_ptr<T> item) { return Link(m_entries.end(), std::move(item)); }
    T* PrependOwned(std::unique_ptr<T> item) { return Link(m_entries.begin(), std::move(item)); }

    /// Takes the first node of `item` out, and only then deletes the item if the list owns it.
    void Remove(const T* item) { Unlink(item); }

    /// Takes the first node of `item` out, and hands the item over if the list owns it.
    std::unique_ptr<T> Unlink(const T* item) {
        const auto node = std::ranges::find(m_entries, item, &Entry<T>::Item);
        if (node == m_entries.end())
            return nullptr;
        std::unique_ptr<T> owner = std::move(node->Owner);
        m_entries.erase(node);
        return owner;
    }

    void Clear() {
        while (!IsEmpty())
            Remove(First());
    }

    /// Stable. `less` takes two `const T&`.
    template <typename Less>
    void Sort(Less less) {
        m_entries.sort([&](const Entry<T>& a, const Entry<T>& b) { return less(*a.Item, *b.Item); });
    }

    Iterator begin() const { return Iterator(m_entries); }
    Iterator end() const { return {}; }

private:
    T* Link(typename std::list<Entry<T>>::iterator before, Entry<T> entry) {
        return entry.Item ? m_entries.insert(before, std::move(entry))->Item : nullptr;
    }

    std::list<Entry<T>> m_entries;
};

} // namespace Core::Types::Collections
