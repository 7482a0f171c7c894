#pragma once

#include "Core/Types/Composite/Box3f.h"
#include "Core/Types/Composite/Matrix4f.h"
#include "Core/Vocabulary.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

namespace Model::Base {

/// The bounds of one model under the matrices that were asked about last. Its owner guards it.
class BoundsCache {
public:
    static constexpr std::size_t Capacity = 10;

    /// Matrices are compared byte for byte.
    std::optional<Core::Types::Composite::Box3f> Find(const Matrix4f& matrix) {
        const auto found = std::ranges::find_if(
            m_entries, [&](const Entry& entry) { return std::memcmp(&entry.Key, &matrix, sizeof matrix) == 0; });
        if (found == m_entries.end())
            return std::nullopt;
        std::rotate(found, found + 1, m_entries.end());
        return m_entries.back().Bounds;
    }

    void Add(const Matrix4f& matrix, const Core::Types::Composite::Box3f& bounds) {
        if (m_entries.size() == Capacity)
            m_entries.erase(m_entries.begin());
        m_entries.push_back({matrix, bounds});
    }

    void Clear() { m_entries.clear(); }

private:
    struct Entry {
        Matrix4f Key;
        Core::Types::Composite::Box3f Bounds;
    };

    std::vector<Entry> m_entries; ///< The least recently used first.
};

} // namespace Model::Base
