/*
 * Captures the selected items of a project as the payload of a drag and answers a drop target's
 * questions about them. Create gathers the items under the read lock, and the constructor fixes
 * them in const members, so a later change of the selection does not alter a drag under way. The
 * questions about a single item go through GetSingleObject and then narrow by kind, while
 * CanAttachToMotionFixture walks the whole list under its own lock.
 */
#include "UI/Support/Dragging/SelectablesDragAndDrop.h"

#include "Model/Base/Lighting/LightingFixture.h"
#include "Model/Base/Project/Project.h"
#include "Model/Operations/GetSelectionOperationsMaskOperation.h"

namespace UI::Support {

using namespace Model::Base;

namespace {

bool IsFixtureOfKind(const Object* object, FixtureKinds kind) {
    // Null and an object that is no fixture both give false, so callers pass GetSingleObject's
    // result unchecked.
    const Fixture* fixture = object ? Fixture::From(*object) : nullptr;
    return fixture && fixture->GetFixtureKind() == kind;
}

} // namespace

std::unique_ptr<SelectablesDragAndDrop> SelectablesDragAndDrop::Create(Project& project, LayerModes layerMode,
                                                                       bool isFromView) {
    const ReadGuard guard(project);
    std::vector<Selectable*> selected;
    for (Selectable& selectable : project.Selectables) {
        if (selectable.Selected.Get())
            selected.push_back(&selectable);
    }
    return std::make_unique<SelectablesDragAndDrop>(&project, std::move(selected), layerMode, isFromView);
}

SelectablesDragAndDrop::SelectablesDragAndDrop(Project* source, std::vector<Selectable*> selectables,
                                               LayerModes layerMode, bool isFromView)
    : DragAndDrop(Kind),
      SourceProject(source),
      Selectables(std::move(selectables)),
      LayerMode(layerMode),
      IsFromView(isFromView) {}

Object* SelectablesDragAndDrop::GetSingleObject() const {
    // The size is tested first because front() on an empty vector is undefined.
    return Selectables.size() == 1 ? Selectables.front()->AsObject() : nullptr;
}

bool SelectablesDragAndDrop::IsSingleTruss() const {
    const Object* object = GetSingleObject();
    return object && object->GetObjectKind() == ObjectKinds::Truss;
}

bool SelectablesDragAndDrop::IsSingleLightingFixture() const {
    return IsFixtureOfKind(GetSingleObject(), FixtureKinds::LightingFixture);
}

bool SelectablesDragAndDrop::IsSingleLightingShape() const {
    return IsFixtureOfKind(GetSingleObject(), FixtureKinds::LightingShape);
}

bool SelectablesDragAndDrop::IsSingleHostableFixture() const {
    // The kind test must stay on the left: it rules out null and makes the static_cast valid.
    return IsSingleLightingFixture() && static_cast<const LightingFixture*>(GetSingleObject())->IsAccessory();
}

bool SelectablesDragAndDrop::CanAttachToMotionFixture(ProjectVisitor::FilterModes filterMode) const {
    const ReadGuard guard(SourceProject);
    OperationsMask mask;
    // One operation visits all items, so the mask answers for the drag as a whole.
    Model::Operations::GetSelectionOperationsMaskOperation operation(mask, filterMode);
    for (Selectable* selectable : Selectables)
        selectable->Walk(operation);
    return mask.IsEnabled(EditOperations::Drag);
}

} // namespace UI::Support
