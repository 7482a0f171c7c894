#pragma once

#include <cstdint>
#include <vector>

namespace Model::Base {
class Selectable;
}

namespace UI::Gx {

/// What the ids of one picking pass stand for. It refers to nodes, so it lasts no longer than the document lock.
class PickList {
public:
    static constexpr std::size_t MaximumCount = 0x10000;

    /// The id to draw a node with, from 1; the last entry is not listed twice. 0 once the list is full.
    std::uint32_t Add(Model::Base::Selectable* node) {
        if (m_nodes.size() == MaximumCount)
            return 0;
        if (m_nodes.empty() || m_nodes.back() != node)
            m_nodes.push_back(node);
        return Count();
    }

    /// Null for an id that was not given out.
    Model::Base::Selectable* Find(std::uint32_t id) const {
        return id >= 1 && id <= Count() ? m_nodes[id - 1] : nullptr;
    }

    std::uint32_t Count() const { return static_cast<std::uint32_t>(m_nodes.size()); }

    /// What lies wholly within a picking rectangle, and so is not drawn. A node may be there twice.
    std::vector<Model::Base::Selectable*> Enclosed;

private:
    std::vector<Model::Base::Selectable*> m_nodes;
};

} // namespace UI::Gx
