#pragma once

#include "Core/Types/Composite/Box3f.h"
#include "Gx/Lights/Shadows/ShadowScene.h"

#include <span>

namespace UI::Gx {

class BodyRenderInstance;

/// Finds the shadow casters near a light without a look at all of them: spheres around ever smaller halves.
class CasterTree {
public:
    using Bounds = ShadowScene::Bounds;

    void Build(std::vector<BodyRenderInstance*> casters);

    /// Follows casters that have moved, and keeps the grouping.
    void Refit();

    /// Calls `visit` for every caster that may lie within the volume for which `meets(bounds)` speaks.
    template <typename Test, typename Visit>
    void ForEachNear(const Test& meets, const Visit& visit) const {
        for (std::size_t index = 0; index < m_nodes.size();) {
            const Node& node = m_nodes[index];
            if (!meets(node.Sphere)) {
                index = node.Next;
                continue;
            }
            for (BodyRenderInstance* caster : node.Casters)
                visit(*caster);
            ++index;
        }
    }

private:
    /// Its first half follows it at once, and its second is the `Next` of the first.
    struct Node {
        Bounds Sphere;
        Core::Types::Composite::Box3f Box;
        std::span<BodyRenderInstance*> Casters; ///< Only a leaf has any.
        std::size_t Next = 0;                   ///< The first node that is no part of this one.
    };

    void AddNodes(std::span<BodyRenderInstance*> casters);

    std::vector<BodyRenderInstance*> m_casters;
    std::vector<Node> m_nodes;
};

} // namespace UI::Gx
