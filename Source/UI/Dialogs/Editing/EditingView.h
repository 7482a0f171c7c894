#pragma once

#include "Model/Base/Scene/Objects/Object.h"

namespace Model::Base {
class SimulatorView;
}

namespace UI::Dialogs {

/// The 3D view that the selection is edited in, as it stood when its dialog opened.
struct EditingView {
    /// `adjustsPlot` says that the user has chosen to move objects on the paper only. It takes the read lock.
    EditingView(Model::Base::SimulatorView& view, const Model::Base::TextMetrics* metrics, bool adjustsPlot);

    /// Whether it looks straight along an axis, 0 to 2, about which objects can then be turned.
    bool LooksAlong(std::size_t axis) const;
    /// `angles` without those about the other axes.
    Vector3f KeepOfferedAngles(Vector3f angles) const;
    Model::Base::Box3f GetSelectionExtent() const;

    Model::Base::Project& Project;
    String Name;
    Model::Base::TransformViews Standard; ///< `Model` for a view that is none of the three.
    Model::Base::TransformViews Edited;   ///< Where objects move.
    Model::Base::ExtentQuery Query;
};

} // namespace UI::Dialogs
