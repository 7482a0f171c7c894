/*
 * Copies what the dialogs need to know of a view, once and under the read lock; the project stays
 * a reference, so GetSelectionExtent works on its state at the time of the call.
 */
#include "UI/Dialogs/Editing/EditingView.h"

#include "Model/Base/Project/Project.h"
#include "Model/Base/Scene/Cameras/SimulatorView.h"
#include "Model/Operations/Placement/GetExtentOperation.h"
#include "Model/Plots/PlotStyle.h"

namespace UI::Dialogs {

using Model::Base::TransformViews;

EditingView::EditingView(Model::Base::SimulatorView& view, const Model::Base::TextMetrics* metrics, bool adjustsPlot)
    : Project(*view.GetProject()) {
    const Model::Base::ReadGuard guard(Project);
    Name = view.GetDefaultName();
    Standard = view.GetStandardView();
    Edited = view.GetPlotStandardView(adjustsPlot);
    Query = {.Direction = Gx::ClassifySimulatorView(view),
             .Space = view.GetEffectiveMode(),
             .Style = view.PlotStyle.Get(),
             .Metrics = metrics};
}

bool EditingView::LooksAlong(std::size_t axis) const {
    // Indexed by axis: the section view looks along x, the top view along y and the front view
    // along z.
    constexpr std::array Views{TransformViews::PlotSection, TransformViews::PlotTop, TransformViews::PlotFront};
    return Standard == Views[axis];
}

// In the top view {10, 20, 30} becomes {0, 20, 0}; in a view that is none of the three, all become
// 0.
Vector3f EditingView::KeepOfferedAngles(Vector3f angles) const {
    for (std::size_t axis = 0; axis < 3; ++axis) {
        if (!LooksAlong(axis))
            angles[axis] = 0;
    }
    return angles;
}

Model::Base::Box3f EditingView::GetSelectionExtent() const {
    return Model::Operations::GetExtentOperation::Run(Project, Query, true);
}

} // namespace UI::Dialogs
