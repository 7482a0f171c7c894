#pragma once

#include "Core/Collections/Entry.h"
#include "Core/Types/String.h"

#include <unordered_map>
#include <vector>

namespace Core::Types::Collections {

/// Objects by key, each of them owned or only referred to. It is a range of pairs in the order of their adding, and
/// of several with one key the first is found. Its owner locks it.
template <typename KeyType, typename T>
class ValPtrMap {
public:
    struct Pair {
        KeyType Key;
        T* Value;
        std::unique_ptr<T> Owner; ///< The value again, or null when it belongs to someone else.
    };

    std::size_t GetCount() const { return m_pairs.size(); }

    /// Null when there is none. A null string matches nothing.
    T* Find(const KeyType& key) const {
        if constexpr (std::is_same_v<KeyType, String>) {
            if (key.IsNull())
                return nullptr;
        }
        const auto found = m_index.find(key);
        return found == m_index.end() ? nullptr : found->second;
    }

    /// Both return the value. A null one adds nothing.
    T* Add(const KeyType& key, T* value) { return Append(key, value); }
    T* AddOwned(const KeyType& key, std::unique_ptr<T> value) { return Append(key, std::move(value)); }

    void Clear() {
        m_index.clear();
        m_pairs.clear();
    }

    auto begin() const { return m_pairs.begin(); }
    auto end() const { return m_pairs.end(); }

private:
    T* Append(const KeyType& key, Entry<T> entry) {
        if (entry.Item) {
            m_index.try_emplace(key, entry.Item);
            m_pairs.push_back({key, entry.Item, std::move(entry.Owner)});
        }
        return entry.Item;
    }

    std::vector<Pair> m_pairs;
    std::unordered_map<KeyType, T*> m_index;
};

} // namespace Core::Types::Collections
