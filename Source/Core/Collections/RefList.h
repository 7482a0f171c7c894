#pragma once

#include "Core/Collections/LookaheadIterator.h"
#include "Core/Types/Ref.h"

#include <algorithm>
#include <list>

namespace Core::Types::Collections {

/// A linked list of shared objects. Its owner locks it.
/// The body of `for (const Ref<T>& item : list)` may remove that item, which lives until the round ends.
template <typename T>
class RefList : public ReferenceCounted {
    struct Node {
        Ref<T> Item;
    };

public:
    using Iterator = LookaheadIterator<std::list<Node>, Ref<T>>;

    std::size_t GetCount() const { return m_nodes.size(); }
    bool IsEmpty() const { return m_nodes.empty(); }
    bool Contains(const T* item) const { return Locate(item) != m_nodes.end(); }

    /// Null adds nothing.
    void Append(Ref<T> item) {
        if (item)
            m_nodes.push_back({std::move(item)});
    }

    /// Takes the first node of `item` out, and hands its reference over.
    Ref<T> Remove(const T* item) {
        const auto node = Locate(item);
        if (node == m_nodes.end())
            return nullptr;
        Ref<T> removed = node->Item;
        m_nodes.erase(node);
        return removed;
    }

    void Clear() { std::exchange(m_nodes, {}).clear(); }

    Iterator begin() const { return Iterator(m_nodes); }
    Iterator end() const { return {}; }

private:
    auto Locate(const T* item) const {
        return std::ranges::find_if(m_nodes, [&](const Node& node) { return node.Item == item; });
    }

    std::list<Node> m_nodes;
};

} // namespace Core::Types::Collections
