#pragma once

#include "Model/Operations/Placement/LineUpVisitor.h"

namespace Model::Operations {

/// Moves each selected item along an axis until one side of it, or its middle, lies at a coordinate.
class AlignOperation final : private LineUpVisitor {
public:
    enum class Anchors { Minimum, Center, Maximum };

    static void Run(Base::Project& project, const LineUp& lineUp, Anchors anchor, float target);

    static Vector3f GetAnchor(const Base::Box3f& extent, Anchors anchor);

private:
    AlignOperation(const LineUp& lineUp, Anchors anchor, float target)
        : m_lineUp(lineUp), m_anchor(anchor), m_target(target) {}

    void VisitItem(Base::Selectable& item, bool isInGroup) override;

    const LineUp& m_lineUp;
    Anchors m_anchor;
    float m_target;
};

} // namespace Model::Operations
