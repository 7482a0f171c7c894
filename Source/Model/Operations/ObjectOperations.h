#pragma once

#include "Model/Operations/Walks.h"

namespace Model::Operations {

/// `layer` may be null.
struct SetLayerOperation {
    static void Run(Base::Project& project, FilterModes filter, Base::Layer* layer, bool undoable);

    /// For one selectable with all that it holds, without undo.
    static void SetLayer(Base::Selectable& selectable, Base::Layer* layer);
};

/// Has a motion fixture carry the objects within a selectable, with undo.
struct SetMotionFixtureOperation {
    static void Run(Base::Selectable& load, Base::Object& motionFixture);
};

/// Hides the edges between the coplanar triangles of the selected statics.
struct EdgeRefineOperation {
    static void Run(Base::Project& project);
};

} // namespace Model::Operations
