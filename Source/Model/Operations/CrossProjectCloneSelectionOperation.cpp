/*
 * Clones a set of selectables into a target project, along with the things they refer to. Run
 * holds one write guard on the target while layers and materials go in, then the selectables, then
 * gobos and frame lists. What to bring along is read from the source's current selection and not
 * from the selectables passed in, so the two should agree.
 */
#include "Model/Operations/CrossProjectCloneSelectionOperation.h"

#include "Model/Base/Fixtures/FrameList.h"
#include "Model/Base/Fixtures/Gobo.h"
#include "Model/Base/Scene/Effects/TextureGenerator.h"
#include "Model/Base/Scene/Layers/Layer.h"
#include "Model/Base/Scene/Materials/Material.h"
#include "Model/Base/Scene/Selection/Marking.h"
#include "Model/Base/Scene/Selection/Selection.h"
#include "Model/Operations/Placement/TransformOperation.h"

#include <unordered_set>

namespace Model::Operations {
namespace {

using LayerModes = CrossProjectCloneSelectionOperation::LayerModes;

// Compares identifiers and not addresses, because a node and its copy in another project are
// different objects.
template <typename Node>
bool Holds(const Base::DocumentNodeList<Node>& list, const Node& node) {
    return list.FindByIdentifier(node.GetIdentifier()) != nullptr;
}

/// Only what the selected objects own, and not the project's own lists.
template <typename Node, typename Action>
void ForEachOfSelection(const Base::Project& project, Action action) {
    NodeVisitor<Node, Action> visitor(FilterModes::Selected, std::move(action));
    project.Accept(visitor, true);
}

void CopyLayers(const Base::Project& source, Base::Project& target, LayerModes mode) {
    constexpr bool KeepIdentity = true;
    // Pointers are enough here, as objects and layers both belong to the source. An object without
    // a layer adds a null, which matches no layer in the loop below.
    std::unordered_set<const Base::Layer*> used;
    ForEach<Base::Object>(source, FilterModes::Selected,
                          [&](const Base::Object& object) { used.insert(object.Layer.Get()); });
    for (const Base::Layer& layer : source.Layers) {
        // All takes unused layers too, Used only those gathered above, and None fails both tests
        // and copies nothing.
        const bool isWanted = mode == LayerModes::All || (mode == LayerModes::Used && used.contains(&layer));
        // The clone keeps its identifier, so that a later run into the same target finds the layer
        // and does not add it again.
        if (isWanted && !Holds(target.Layers, layer))
            target.Layers.Add(layer.Clone(&target, KeepIdentity));
    }
}

void CopyMaterials(const Base::Project& source, Base::Project& target) {
    constexpr bool NewIdentity = false;
    ForEachOfSelection<Base::Material>(source, [&](const Base::Material& material) {
        if (Holds(target.Materials, material))
            return;
        const Base::TextureGenerator* generator = material.TextureGenerator.Get();
        if (generator && !Holds(target.TextureGenerators, *generator))
            target.TextureGenerators.Add(generator->Clone(&target, NewIdentity));
        target.Materials.Add(material.Clone(&target, NewIdentity));
    });
}

/// Those of the source's own list.
template <typename Item>
void CopyProjectItems(const Base::Project& source, Base::Project& target,
                      Base::DocumentNodeList<Item> Base::Project::*list) {
    // The member pointer names the same list in both projects, so one function serves gobos and
    // frame lists. An item that a selected object holds but the source's list does not is passed
    // over.
    ForEachOfSelection<Item>(source, [&](const Item& item) {
        if (Holds(source.*list, item) && !Holds(target.*list, item))
            (target.*list).Add(item.Clone(&target));
    });
}

void CopySelectable(const Base::Selectable& selectable, Base::Project& target, const Vector3f& offset) {
    auto clone = selectable.Clone(&target);
    if (!clone)
        return;
    // The clone is moved before it joins the target, so it arrives in its final place and the move
    // needs no undo of its own. A zero offset skips the walk.
    if (offset != Vector3f()) {
        TransformOperation move(Base::TransformViews::Model, Matrix4f::Translation(offset), Base::TransformModes::World,
                                TransformOperation::Targets::All, Base::WithoutUndo);
        clone->Walk(move);
    }
    Base::Selectable& copy = target.Selectables.Add(std::move(clone));
    // Add hands back a reference, but only a copy that is really in the list afterwards may be
    // selected and marked.
    if (!target.Selectables.Contains(copy))
        return;
    Base::Selection::Select(copy, true);
    // Marking goes by a walk, so that it reaches what the copy contains and not just the copy
    // itself.
    Base::Marking::SetVisitor mark(true, true);
    copy.Walk(mark);
}

} // namespace

void CrossProjectCloneSelectionOperation::Run(std::span<Base::Selectable* const> selectables,
                                              const Base::Project* source, Base::Project& target, LayerModes layerMode,
                                              const Vector3f& offset) {
    // Locks the target alone. With a null source only the selectables are copied, and nothing is
    // brought along for them.
    const Base::WriteGuard guard(target);
    // A copy looks for its layer and its texture generator in the target, so these go first.
    if (source) {
        CopyLayers(*source, target, layerMode);
        CopyMaterials(*source, target);
    }
    for (const Base::Selectable* selectable : selectables)
        CopySelectable(*selectable, target, offset);
    if (source) {
        CopyProjectItems(*source, target, &Base::Project::Gobos);
        CopyProjectItems(*source, target, &Base::Project::FrameLists);
    }
}

} // namespace Model::Operations
