#pragma once

#include "Gx/Lights/Shadows/ShadowScene.h"

#include <span>

namespace UI::Gx {

/// The places where shadow casters changed in one frame, for thousands of lights to be tested against.
class ChangedCasters {
public:
    using Bounds = ShadowScene::Bounds;

    explicit ChangedCasters(std::vector<Bounds> changes = {});

    bool Meet(const LightCone& cone);
    bool Meet(const Bounds& sphere);

private:
    template <typename Test>
    bool AnyMeets(Test meets);
    template <typename Test>
    bool AnyMeets(Test meets, std::span<const Bounds> changes, std::size_t node) const;

    void BuildTree(std::span<Bounds> changes, std::size_t node);

    std::vector<Bounds> m_changes;
    bool m_isEverywhere = false;

    /// Spheres around ever smaller halves of the changes, in heap order. It is built for the first light that asks.
    std::vector<Bounds> m_tree;
};

} // namespace UI::Gx
