#pragma once

#include "Core/Concurrency/HandlerList.h"
#include "Core/Types/Composite/Matrix4f.h"
#include "UI/Support/Coordination/ProjectCoordinatorHandler.h"

namespace UI::Support {

/// What the views and panes of one project share. The main window owns it, and it outlives them.
class ProjectCoordinator final {
public:
    /// Members add and remove themselves, and any thread may notify them.
    Core::Concurrency::HandlerList<ProjectCoordinatorHandler> Handlers;

    /// Where the snap of the current move would take the selection. It belongs to the views' thread.
    Matrix4f InteractionMatrix;

    /// Whether a drag is changing a camera or the selection. Any thread may ask.
    bool IsInteracting() const { return m_isInteracting; }

    void BeginInteraction() {
        InteractionMatrix = {};
        m_isInteracting = true;
    }

    void EndInteraction() {
        m_isInteracting = false;
        Handlers.Notify(&ProjectCoordinatorHandler::HandleInteractionEnded);
    }

private:
    std::atomic<bool> m_isInteracting = false;
};

} // namespace UI::Support
