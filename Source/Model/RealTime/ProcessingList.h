#pragma once

#include <cassert>
#include <list>
#include <mutex>
#include <span>
#include <unordered_map>
#include <vector>

namespace Model::RealTime {

/// The objects that one of the real-time threads works through, in order. It does not own them. The lock is held for a
/// whole walk, so a removal from another thread waits for it; the walking thread may add and remove as it goes.
template <typename Item>
class ProcessingList {
public:
    /// The item must not be in the list.
    void Add(Item& item, bool atFront = false) {
        const std::lock_guard lock(m_mutex);
        assert(!m_isWalkingAll);
        m_places.emplace(&item, m_items.insert(atFront ? m_items.begin() : m_items.end(), &item));
    }

    void Remove(Item& item) {
        const std::lock_guard lock(m_mutex);
        assert(!m_isWalkingAll);
        const auto place = m_places.extract(&item);
        if (!place)
            return;
        if (m_next == place.mapped())
            ++m_next;
        m_items.erase(place.mapped());
    }

    std::size_t GetCount() const {
        const std::lock_guard lock(m_mutex);
        return m_items.size();
    }

    template <typename Visitor>
    void ForEach(Visitor visit) {
        const std::lock_guard lock(m_mutex);
        for (m_next = m_items.begin(); m_next != m_items.end();)
            visit(**m_next++);
    }

    /// Calls `walk` once with all items in order, as a span. Until it returns, no item may be added or removed, not
    /// even by the walking thread, which may hand the items to other threads.
    template <typename Walk>
    void ForAll(Walk walk) {
        const std::lock_guard lock(m_mutex);
        m_all.assign(m_items.begin(), m_items.end());
        m_isWalkingAll = true;
        walk(std::span<Item* const>(m_all));
        m_isWalkingAll = false;
    }

    /// No walk runs while the result lives.
    std::unique_lock<std::recursive_mutex> Hold() { return std::unique_lock(m_mutex); }

private:
    using Place = typename std::list<Item*>::iterator;

    mutable std::recursive_mutex m_mutex;
    std::list<Item*> m_items;
    std::unordered_map<Item*, Place> m_places;
    Place m_next = m_items.end();
    std::vector<Item*> m_all; ///< Of the running `ForAll`, kept so that a walk allocates nothing.
    bool m_isWalkingAll = false;
};

} // namespace Model::RealTime
