#pragma once

#include "Core/Vocabulary.h"

#include <cstddef>
#include <mutex>
#include <unordered_map>

namespace Model::Base {

/// Keeps one item for each key for as long as it is in use. Any thread may call it; its lock is a leaf.
template <typename Key, typename Item>
class SharedItemTable {
public:
    /// The item, with one more use, or null.
    Ref<Item> Find(const Key& key) {
        const std::lock_guard lock(m_lock);
        const auto found = m_entries.find(key);
        if (found == m_entries.end())
            return nullptr;
        ++found->second.Uses;
        return found->second.Held;
    }

    /// False for a null item and for a key that is taken. An item with no `uses` stays until its first use ends.
    bool Add(const Key& key, const Ref<Item>& item, int uses) {
        const std::lock_guard lock(m_lock);
        return item && m_entries.try_emplace(key, Entry{item, uses}).second;
    }

    /// Ends one use. The caller still holds the item, so it is never destroyed under the lock.
    void Release(const Key& key) {
        const std::lock_guard lock(m_lock);
        const auto found = m_entries.find(key);
        if (found != m_entries.end() && --found->second.Uses == 0)
            m_entries.erase(found);
    }

    std::size_t Count() const {
        const std::lock_guard lock(m_lock);
        return m_entries.size();
    }

private:
    struct Entry {
        Ref<Item> Held;
        int Uses;
    };

    mutable std::mutex m_lock;
    std::unordered_map<Key, Entry> m_entries;
};

} // namespace Model::Base
