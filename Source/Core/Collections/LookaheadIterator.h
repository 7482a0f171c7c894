#pragma once

#include <cstddef>
#include <iterator>

namespace Core::Types::Collections {

/// Walks the entries of a linked list. It holds its own `Value` of the current item and already knows the next node,
/// so the body of a loop may remove the current one.
template <typename List, typename Value>
class LookaheadIterator {
public:
    using value_type = Value;
    using difference_type = std::ptrdiff_t;

    LookaheadIterator() = default;
    explicit LookaheadIterator(const List& list) : m_next(list.begin()), m_end(list.end()) { ++*this; }

    Value operator*() const { return m_current; }

    LookaheadIterator& operator++() {
        m_current = m_next == m_end ? nullptr : (m_next++)->Item;
        return *this;
    }
    LookaheadIterator operator++(int) {
        LookaheadIterator before = *this;
        ++*this;
        return before;
    }

    /// Lists hold no null items, so null marks the end.
    bool operator==(const LookaheadIterator& other) const {
        return m_current == other.m_current && (!m_current || m_next == other.m_next);
    }

private:
    Value m_current = nullptr;
    typename List::const_iterator m_next;
    typename List::const_iterator m_end;
};

} // namespace Core::Types::Collections
