#pragma once

#include "Core/Imaging/Image.h"

namespace Model::Base {
class SimulatorView;
}

namespace UI::Gx {
class ViewportRenderer;
}

namespace UI::Support {

/// A view or pane that has joined the `ProjectCoordinator`. The calls come on the caller's thread, whichever that is.
class ProjectCoordinatorHandler {
public:
    /// A navigation, zoom or transform drag has ended in some view.
    virtual void HandleInteractionEnded() {}

    /// The renderer with which this member shows `view`, if it does.
    virtual Gx::ViewportRenderer* GetViewportRenderer(const Model::Base::SimulatorView& /*view*/) { return nullptr; }

    virtual void HandleSnapshotPlaybackChanged(bool /*playing*/) {}
    virtual void HandleRenderingSuspended(bool /*suspended*/) {}
    virtual void ShowProperties() {}

    /// A picture of a live view, at most `maximumSize` pixels either way. Null from a member that has none.
    virtual Ref<Image> RenderLiveViewImage(std::uint16_t /*maximumSize*/) { return nullptr; }

    /// Writes the state of the member's window into the project's `UISettings`.
    virtual void StoreUISettings() {}

protected:
    ~ProjectCoordinatorHandler() = default;
};

} // namespace UI::Support
