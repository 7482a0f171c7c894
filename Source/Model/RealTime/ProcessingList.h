#pragma once

#include <list>
#include <mutex>
#include <unordered_map>

namespace Model::RealTime {

/// The objects that one of the real-time threads works through, in order. It does not own them. The lock is held for a
/// whole walk, so a removal from another thread waits for it; the walking thread may add and remove as it goes.
template <typename Item>
class ProcessingList {
public:
    /// The item must not be in the list.
    void Add(Item& item, bool atFront = false) {
        const std::lock_guard lock(m_mutex);
        m_places.emplace(&item, m_items.insert(atFront ? m_items.begin() : m_items.end(), &item));
    }

    void Remove(Item& item) {
        const std::lock_guard lock(m_mutex);
        const auto place = m_places.extract(&item);
        if (!place)
            return;
        if (m_next == place.mapped())
            ++m_next;
        m_items.erase(place.mapped());
    }

    template <typename Visitor>
    void ForEach(Visitor visit) {
        const std::lock_guard lock(m_mutex);
        for (m_next = m_items.begin(); m_next != m_items.end();)
            visit(**m_next++);
    }

    /// No walk runs while the result lives.
    std::unique_lock<std::recursive_mutex> Hold() { return std::unique_lock(m_mutex); }

private:
    using Place = typename std::list<Item*>::iterator;

    std::recursive_mutex m_mutex;
    std::list<Item*> m_items;
    std::unordered_map<Item*, Place> m_places;
    Place m_next = m_items.end();
};

} // namespace Model::RealTime
