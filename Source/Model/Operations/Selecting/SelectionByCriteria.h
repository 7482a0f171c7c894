#pragma once

#include "Model/Operations/Walks.h"

namespace Model::Operations {

// Each of these adds to the selection, and then selects the groups that are wholly selected and deselects those of
// which nothing is.

/// The objects on the layers of the selected ones.
struct SelectByLayerOperation {
    static void Run(Base::Project& project);
};

/// The trusses that are joined to the selected ones, directly or through others.
struct SelectAdjacentTrussOperation {
    static void Run(Base::Project& project);
};

/// The lighting fixtures that hang on the selected trusses.
struct SelectByTrussOperation {
    static void Run(Base::Project& project);
};

/// The fixtures from the same library entries as the selected ones.
struct SelectByFixtureTypeOperation {
    static void Run(Base::Project& project);
};

/// The statics whose drawing blocks are named, in any case, as those of the selected ones.
struct SelectByDrawingBlockNameOperation {
    static void Run(Base::Project& project);
};

/// The objects that the selected motion fixtures carry.
struct SelectMotionControlledOperation {
    static void Run(Base::Project& project);
};

/// Selects the labels of the selected objects in their place.
struct SelectOnlyAnnotationsOperation {
    static void Run(Base::Project& project);
};

} // namespace Model::Operations
