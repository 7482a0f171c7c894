/*
 * Moves each item by the gap between a target coordinate and its own minimum, centre or maximum
 * along one axis.
 */
#include "Model/Operations/Placement/AlignOperation.h"

#include "Model/Operations/Placement/GetExtentOperation.h"

namespace Model::Operations {

void AlignOperation::Run(Base::Project& project, const LineUp& lineUp, Anchors anchor, float target) {
    AlignOperation operation(lineUp, anchor, target);
    RunInTransaction(project, operation);
}

Vector3f AlignOperation::GetAnchor(const Base::Box3f& extent, Anchors anchor) {
    return anchor == Anchors::Minimum ? extent.Min : anchor == Anchors::Maximum ? extent.Max : extent.GetCenter();
}

// A nested group is aligned too, and measured here only after its outer group has moved.
void AlignOperation::VisitItem(Base::Selectable& item, bool) {
    const Base::Box3f extent = GetExtentOperation::RunOnSelectable(item, m_lineUp.Query);
    // With a target of 5 and a minimum at 2, the item moves by 3.
    m_lineUp.Move(item, m_target - m_lineUp.Along(GetAnchor(extent, m_anchor)));
}

} // namespace Model::Operations
