/*
 * Keeps shadow casters in a binary tree of bounding volumes, stored flat with each node ahead of
 * its descendants. `Build` splits the casters through `AddNodes`, which reorders `m_casters` in
 * place so that the leaves are spans of it, and `Refit` then computes the bounds. `Refit` alone is
 * enough after casters move, but a changed set of casters needs `Build`.
 */
#include "Gx/Bodies/Shadows/CasterTree.h"

#include "Gx/Bodies/BodyRenderInstance.h"

#include <algorithm>

namespace UI::Gx {

namespace {

using Core::Types::Composite::Box3f;

float Vector3f::*FindWidestAxis(std::span<BodyRenderInstance*> casters) {
    Box3f centers;
    for (const BodyRenderInstance* caster : casters)
        centers.Add(caster->World.Sphere.Center);
    const Vector3f size = centers.GetSize();
    return std::max({&Vector3f::x, &Vector3f::y, &Vector3f::z}, [&](auto a, auto b) { return size.*a < size.*b; });
}

} // namespace

void CasterTree::Build(std::vector<BodyRenderInstance*> casters) {
    m_casters = std::move(casters);
    m_nodes.clear();
    if (!m_casters.empty())
        AddNodes(m_casters);
    Refit();
}

void CasterTree::AddNodes(std::span<BodyRenderInstance*> casters) {
    constexpr std::size_t LeafSize = 8;
    const std::size_t index = m_nodes.size();
    // The recursion below can reallocate `m_nodes`, so the node is reached by index and not
    // through a reference.
    m_nodes.emplace_back();

    if (casters.size() <= LeafSize) {
        m_nodes[index].Casters = casters;
    } else {
        // 20 casters split into 10 and 10, then into four leaves of 5, which makes 7 nodes.
        const std::size_t half = casters.size() / 2;
        const auto axis = FindWidestAxis(casters);
        std::ranges::nth_element(casters, casters.begin() + half, {},
                                 [&](const BodyRenderInstance* caster) { return caster->World.Sphere.Center.*axis; });
        AddNodes(casters.first(half));
        AddNodes(casters.subspan(half));
    }
    m_nodes[index].Next = m_nodes.size();
}

void CasterTree::Refit() {
    // Children have higher indices than their parent, so going backwards finds their boxes
    // finished.
    for (std::size_t index = m_nodes.size(); index-- > 0;) {
        Node& node = m_nodes[index];
        node.Box = {};
        if (node.Casters.empty()) {
            const Node& firstHalf = m_nodes[index + 1];
            node.Box = firstHalf.Box;
            node.Box.Merge(m_nodes[firstHalf.Next].Box);
        }
        for (const BodyRenderInstance* caster : node.Casters) {
            const auto [center, radius] = caster->World.Sphere;
            const Vector3f reach{radius, radius, radius};
            node.Box.Merge({center - reach, center + reach});
        }
        node.Sphere = {node.Box.GetCenter(), node.Box.GetSize().Length() / 2};
    }
}

} // namespace UI::Gx
