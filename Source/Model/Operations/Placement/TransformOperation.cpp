/*
 * Walks objects and hands each the matrix it moves by. Entering an outermost group fixes one
 * matrix from the group's centre, and its members get that one in World mode, which keeps their
 * arrangement. Objects outside groups get the caller's matrix and mode.
 */
#include "Model/Operations/Placement/TransformOperation.h"

#include "Model/Base/Scene/Objects/Annotation.h"
#include "Model/Operations/Placement/GetCenterOperation.h"

namespace Model::Operations {
namespace {

FilterModes FilterOf(TransformOperation::Targets target) {
    switch (target) {
    case TransformOperation::Targets::Selected: return FilterModes::Selected;
    case TransformOperation::Targets::Marked: return FilterModes::Marked;
    default: return FilterModes::All;
    }
}

} // namespace

void TransformOperation::Run(Base::Project& project, Base::TransformViews view, const Matrix4f& matrix,
                             Base::TransformModes mode, Targets target, bool undoable) {
    TransformOperation operation(view, matrix, mode, target, undoable);
    RunInTransaction(project, operation);
}

TransformOperation::TransformOperation(Base::TransformViews view, const Matrix4f& matrix, Base::TransformModes mode,
                                       Targets target, bool undoable)
    : ProjectVisitor(FilterOf(target)), m_view(view), m_matrix(matrix), m_mode(mode), m_undoable(undoable) {}

bool TransformOperation::EnterGroup(Base::Selectable& group) {
    // Computed once, before any member moves. Nested groups keep the outer matrix, or they would
    // move about centres of their own. A group without objects counts as centred at the origin.
    if (m_groupDepth++ == 0)
        m_groupMatrix = GetGroupMatrix(GetCenterOperation::GetCenter(group).value_or(Vector3f()));
    return true;
}

Matrix4f TransformOperation::GetGroupMatrix(const Vector3f& center) const {
    switch (m_mode) {
    case Base::TransformModes::AboutOwnPosition:
        // Reads from left to right: centre to the origin, matrix, and back. With the centre at x =
        // 10 and a scale of 2, a member at 12 goes to 14.
        return Matrix4f::Translation(-center) * m_matrix * Matrix4f::Translation(center);
    // Only the centre goes through the matrix, and its displacement shifts all members. A centre
    // at x = 10 scaled by 2 goes to 20, so each member moves by 10.
    case Base::TransformModes::PositionOnly: return Matrix4f::Translation(center * m_matrix - center);
    default: return m_matrix;
    }
}

void TransformOperation::Visit(Base::Annotation& annotation) {
    // Being in a group is not enough for an annotation: its host must match as well, otherwise it
    // moves like a single object.
    Move(annotation, m_groupDepth > 0 && Matches(annotation.GetHost()));
}

void TransformOperation::Move(Base::Object& object, bool withGroup) const {
    if (withGroup)
        object.Transform(m_view, m_groupMatrix, Base::TransformModes::World, m_undoable);
    else
        object.Transform(m_view, m_matrix, m_mode, m_undoable);
}

void ResetTransformationOperation::Run(Base::Project& project, Base::TransformViews view) {
    EditEach<Base::Object>(project, FilterModes::Selected,
                           [&](Base::Object& object) { object.ResetPlotTransformation(view, Base::WithUndo); });
}

} // namespace Model::Operations
