#pragma once

#include "Model/Operations/Walks.h"

namespace Model::Operations {

/// Moves objects by a matrix. The members of a group move as one, about the group's centre.
class TransformOperation final : public Base::ProjectVisitor {
public:
    enum class Targets { All, Selected, Marked };

    static void Run(Base::Project& project, Base::TransformViews view, const Matrix4f& matrix,
                    Base::TransformModes mode, Targets target, bool undoable);

    /// For a walk of the caller's own, under the write lock.
    TransformOperation(Base::TransformViews view, const Matrix4f& matrix, Base::TransformModes mode, Targets target,
                       bool undoable);

    bool EnterGroup(Base::Selectable& group) override;
    void LeaveGroup(Base::Selectable&) override { --m_groupDepth; }

    using ProjectVisitor::Visit;
    void Visit(Base::Object& object) override { Move(object, m_groupDepth > 0); }
    void Visit(Base::Annotation& annotation) override;

private:
    Matrix4f GetGroupMatrix(const Vector3f& center) const;
    void Move(Base::Object& object, bool withGroup) const;

    Base::TransformViews m_view;
    Matrix4f m_matrix;
    Base::TransformModes m_mode;
    bool m_undoable;
    int m_groupDepth = 0;
    Matrix4f m_groupMatrix; ///< Of the outermost group.
};

/// Clears the selected objects' adjustments of one plot view.
struct ResetTransformationOperation {
    static void Run(Base::Project& project, Base::TransformViews view);
};

} // namespace Model::Operations
