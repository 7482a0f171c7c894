#pragma once

#include "Model/Operations/Placement/LineUpVisitor.h"

namespace Model::Operations {

/// Moves the selected items between the two outermost along an axis, until their centres are evenly spaced.
class SpreadEvenOperation {
public:
    static void Run(Base::Project& project, const LineUp& lineUp);

private:
    struct Item {
        Base::Selectable* Selectable;
        float Center;
    };
    class ItemCollectionVisitor;
};

} // namespace Model::Operations
