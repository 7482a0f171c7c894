#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <vector>

namespace Model::Base {

/// An array that keeps its free room where it was last changed. Finding, removing and inserting an element cost its
/// distance from there, so a run of changes along the array, in either direction, is linear as a whole.
template <typename T>
class GapBuffer {
public:
    std::size_t GetCount() const { return m_slots.size() - m_gapSize; }

    const T& operator[](std::size_t index) const { return m_slots[index < m_gap ? index : index + m_gapSize]; }

    /// The index of the one element that `matches` accepts.
    template <typename Predicate>
    std::optional<std::size_t> Find(Predicate matches) const {
        const std::size_t count = GetCount();
        if (count > 0 && matches((*this)[count - 1]))
            return count - 1;
        for (std::size_t distance = 0; distance < std::max(m_gap, count - m_gap); ++distance) {
            if (m_gap + distance < count && matches((*this)[m_gap + distance]))
                return m_gap + distance;
            if (distance < m_gap && matches((*this)[m_gap - distance - 1]))
                return m_gap - distance - 1;
        }
        return std::nullopt;
    }

    void Insert(std::size_t index, T value) {
        const std::size_t count = GetCount();
        if (index == count && m_gapSize <= count) {
            m_slots.push_back(std::move(value));
            return;
        }
        if (m_gapSize == 0) {
            m_gap = count;
            m_gapSize = count / 2 + 1;
            m_slots.resize(count + m_gapSize);
        }
        MoveGapTo(index);
        m_slots[m_gap++] = std::move(value);
        --m_gapSize;
    }

    T Take(std::size_t index) {
        if (index >= m_gap && index == GetCount() - 1) {
            T last = std::move(m_slots.back());
            m_slots.pop_back();
            return last;
        }
        MoveGapTo(index);
        return std::move(m_slots[m_gap + m_gapSize++]);
    }

private:
    void MoveGapTo(std::size_t index) {
        T* slots = m_slots.data();
        if (m_gapSize > 0 && index < m_gap)
            std::move_backward(slots + index, slots + m_gap, slots + m_gap + m_gapSize);
        else if (m_gapSize > 0)
            std::move(slots + m_gap + m_gapSize, slots + index + m_gapSize, slots + m_gap);
        m_gap = index;
    }

    std::vector<T> m_slots;
    std::size_t m_gap = 0; ///< How many elements stand before the gap.
    std::size_t m_gapSize = 0;
};

} // namespace Model::Base
