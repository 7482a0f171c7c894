/*
 * Turns a walk over the selection into calls for whole items, and moves such an item along one
 * axis. A depth counter, raised on entering a group and lowered on leaving it, keeps members from
 * being visited singly, since they move with their group.
 */
#include "Model/Operations/Placement/LineUpVisitor.h"

#include "Model/Base/Lighting/LightingFixture.h"
#include "Model/Operations/Placement/TransformOperation.h"

namespace Model::Operations {

void LineUp::Move(Base::Selectable& item, float distance) const {
    Vector3f offset;
    offset[static_cast<std::size_t>(Axis)] = distance;
    TransformOperation operation(item.IsGroup() ? Base::TransformViews::Model : View, Matrix4f::Translation(offset),
                                 Base::TransformModes::World, TransformOperation::Targets::Selected, Base::WithUndo);
    item.Walk(operation);
}

bool LineUpVisitor::EnterGroup(Base::Selectable& group) {
    // The old depth is passed on: an outermost group gets false, a nested one true.
    VisitItem(group, m_groupDepth++ > 0);
    return true;
}

void LineUpVisitor::Visit(Base::Object& object) {
    if (m_groupDepth == 0 && !IsAnnotation(object))
        VisitItem(object, false);
}

void LineUpVisitor::Visit(Base::LightingFixture& fixture) {
    // A mounted fixture is skipped; the others still go through the depth test of the object
    // overload.
    if (!fixture.Host)
        Visit(static_cast<Base::Object&>(fixture));
}

} // namespace Model::Operations
