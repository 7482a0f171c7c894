#pragma once

#include "Core/Vocabulary.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Model::Base {

/// Keeps one item for each key for as long as it is in use. Whoever holds a use holds the item too, until the use has
/// ended. Any thread may call it; its lock is a leaf.
///
/// The entries lie in one array, each in the first free slot from the one that its key's hash points at, so that an
/// entry costs no allocation of its own and a search reads neighbouring slots. A removal moves later entries of the run
/// back into the gap, which leaves every run as if its entries had been added without it. An entry points at its item,
/// which its uses keep; the table itself holds only the items that it keeps without a use.
template <typename Key, typename Item>
class SharedItemTable {
public:
    /// The item, with one more use, or null.
    Ref<Item> Find(const Key& key) {
        const std::lock_guard lock(m_lock);
        Entry* const found = Locate(key);
        if (!found)
            return nullptr;
        ++found->Uses;
        return Ref<Item>(found->Held);
    }

    /// False for a null item and for a key that is taken. An item with no `uses` stays until its first use ends.
    bool Add(const Key& key, const Ref<Item>& item, int uses) {
        if (!item)
            return false;
        const std::lock_guard lock(m_lock);
        return Insert(key, item, uses).second;
    }

    /// The item under `key` with one more use, or else `item`, which is not null, added with one use.
    Ref<Item> FindOrAdd(const Key& key, const Ref<Item>& item) {
        const std::lock_guard lock(m_lock);
        const auto [entry, added] = Insert(key, item, 1);
        if (!added)
            ++entry->Uses;
        return Ref<Item>(entry->Held);
    }

    /// Ends one use. The caller still holds the item, so it is never destroyed under the lock.
    void Release(const Key& key) {
        const std::lock_guard lock(m_lock);
        Entry* const found = Locate(key);
        if (!found || --found->Uses != 0)
            return;
        if (!m_kept.empty())
            m_kept.erase(key);
        const std::size_t mask = m_slots.size() - 1;
        std::size_t gap = static_cast<std::size_t>(found - m_slots.data());
        for (std::size_t index = (gap + 1) & mask; m_slots[index].Held; index = (index + 1) & mask) {
            // An entry may fill the gap when the gap lies on its way from its own slot, which a search then passes.
            if (((index - Home(m_slots[index].Name)) & mask) >= ((index - gap) & mask)) {
                m_slots[gap] = m_slots[index];
                gap = index;
            }
        }
        m_slots[gap] = Entry{};
        --m_count;
    }

    std::size_t Count() const {
        const std::lock_guard lock(m_lock);
        return m_count;
    }

private:
    struct Entry {
        Item* Held = nullptr; ///< Null in a free slot.
        int Uses = 0;
        Key Name{};
    };

    static constexpr std::size_t LeastSlots = 16;

    /// The slot where a search for `key` starts: the top bits of its hash spread by a multiplication, which also serves
    /// keys whose hash is the key itself.
    std::size_t Home(const Key& key) const {
        static_assert(sizeof(std::size_t) == sizeof(std::uint64_t));
        return static_cast<std::size_t>(std::hash<Key>()(key) * 0x9E3779B97F4A7C15u) >> m_shift;
    }

    /// The slot of `key`'s entry, or the free slot where it would go. The table must have slots.
    std::size_t Probe(const Key& key) const {
        const std::size_t mask = m_slots.size() - 1;
        std::size_t index = Home(key);
        while (m_slots[index].Held && !(m_slots[index].Name == key))
            index = (index + 1) & mask;
        return index;
    }

    Entry* Locate(const Key& key) {
        if (m_slots.empty())
            return nullptr;
        Entry& entry = m_slots[Probe(key)];
        return entry.Held ? &entry : nullptr;
    }

    /// The entry of `key`, and whether it is the one that `item` and `uses` made just now.
    std::pair<Entry*, bool> Insert(const Key& key, const Ref<Item>& item, int uses) {
        if (m_slots.empty())
            Grow();
        std::size_t index = Probe(key);
        if (m_slots[index].Held)
            return {&m_slots[index], false};
        if ((m_count + 1) * 4 > m_slots.size() * 3) {
            Grow();
            index = Probe(key);
        }
        m_slots[index] = Entry{item.Get(), uses, key};
        ++m_count;
        if (uses == 0)
            m_kept.emplace(key, item);
        return {&m_slots[index], true};
    }

    void Grow() {
        std::vector<Entry> entries(std::max(LeastSlots, m_slots.size() * 2));
        entries.swap(m_slots);
        m_shift = 64 - std::countr_zero(m_slots.size());
        for (const Entry& entry : entries)
            if (entry.Held)
                m_slots[Probe(entry.Name)] = entry;
    }

    mutable std::mutex m_lock;
    std::vector<Entry> m_slots; ///< A power of two of them, at most three quarters taken.
    std::size_t m_count = 0;
    int m_shift = 64;
    std::unordered_map<Key, Ref<Item>> m_kept; ///< The items of entries that were added without a use.
};

} // namespace Model::Base
