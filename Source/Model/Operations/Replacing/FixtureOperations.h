#pragma once

#include "Model/Operations/Walks.h"

namespace Model::Base {
class UniverseFeedbackBuffer;
}

namespace Model::Plots {
class PlotSymbol;
}

namespace Model::Operations {

/// Aims the selected lighting fixtures at a point. `feedback`, which may be null, gets the levels for the console.
struct FocusOperation {
    static void Run(Base::Project& project, const Vector3f& point, Base::UniverseFeedbackBuffer* feedback,
                    bool undoable);
};

/// Puts a copy into the slot of each highlighted fixture that takes filters.
struct AddFilterOperation {
    static void Run(Base::Project& project, const Base::Filter& filter);
};

/// Puts a copy into the slot of each highlighted fixture that takes gobos.
struct AddGoboOperation {
    static void Run(Base::Project& project, const Base::Gobo& gobo);
};

/// Gives a copy to those wheels of the highlighted fixtures whose own list started as the same one.
struct ReplaceFrameListOperation {
    static void Run(Base::Project& project, const Base::FrameList& frames);
};

/// For the highlighted fixtures.
struct SetPlotSymbolOperation {
    static void Run(Base::Project& project, const Ref<Plots::PlotSymbol>& symbol);
};

/// Takes the frames that hold a filter, or a gobo, out of the selected fixtures' slots.
struct RemoveSlotFramesOperation {
    enum class Frames { Filters, Gobos };

    static void Run(Base::Project& project, Frames which, bool undoable = Base::WithUndo);
};

} // namespace Model::Operations
