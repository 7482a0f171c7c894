#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace Core::Types::Collections {

/// A bounded set of objects with a number each, such as picked objects and their depths. It is a range of items in the
/// order of their addresses, and owns none of them.
template <typename T>
class SortedSet {
public:
    static constexpr std::size_t MaximumCount = 65536;

    struct Item {
        T* Object;
        float Value;
    };

    std::size_t GetCount() const { return m_items.size(); }
    bool IsEmpty() const { return m_items.empty(); }
    bool Contains(const T* object) const { return std::ranges::binary_search(m_items, object, {}, &Item::Object); }

    /// False, with nothing changed, when the object is there already or the set is full.
    bool Insert(T* object, float value = 0) {
        const auto place = std::ranges::lower_bound(m_items, object, {}, &Item::Object);
        if (GetCount() == MaximumCount || (place != m_items.end() && place->Object == object))
            return false;
        m_items.insert(place, {object, value});
        return true;
    }

    /// Keeps the objects that `keeps`, which takes a `T*`.
    template <typename Predicate>
    void RemoveUnless(Predicate keeps) {
        std::erase_if(m_items, [&](const Item& item) { return !keeps(item.Object); });
    }

    void Clear() { m_items.clear(); }

    /// The items by ascending value.
    std::vector<Item> SortedByValue() const {
        std::vector<Item> items = m_items;
        std::ranges::stable_sort(items, {}, &Item::Value);
        return items;
    }

    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    std::vector<Item> m_items;
};

} // namespace Core::Types::Collections
