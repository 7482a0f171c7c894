#pragma once

#include "Model/Operations/Walks.h"

namespace Model::Operations {

enum class Axes : std::size_t { X, Y, Z };

/// How items are measured and moved when they are aligned or spread.
struct LineUp {
    Base::ExtentQuery Query;
    Axes Axis = Axes::X;
    /// Where single objects move. Groups always move in the model.
    Base::TransformViews View = Base::TransformViews::Model;

    float Along(const Vector3f& point) const { return point[static_cast<std::size_t>(Axis)]; }

    /// Moves what is selected within the item, with undo.
    void Move(Base::Selectable& item, float distance) const;
};

/// Meets the items that can be lined up: every group, and the selected objects that are in none. Labels and mounted
/// accessories follow their hosts.
class LineUpVisitor : public Base::ProjectVisitor {
public:
    LineUpVisitor() : ProjectVisitor(FilterModes::Selected) {}

    bool EnterGroup(Base::Selectable& group) final;
    void LeaveGroup(Base::Selectable&) final { --m_groupDepth; }

    using ProjectVisitor::Visit;
    void Visit(Base::Object& object) final;
    void Visit(Base::LightingFixture& fixture) final;

private:
    virtual void VisitItem(Base::Selectable& item, bool isInGroup) = 0;

    int m_groupDepth = 0;
};

} // namespace Model::Operations
