#pragma once

#include "Core/Windows/WindowHandle.h"

namespace Model::Base {
class Project;
}

namespace UI::Gx {
class RenderResources;
}

namespace UI::Support {
class ModelViewRegistry;
class ProjectCoordinator;
} // namespace UI::Support

namespace UI::Windows {

/// What the main window hands to a tool pane. All of it outlives the pane and the windows that the pane opens.
struct ToolPaneContext {
    Core::Windows::WindowHandle MainWindow;
    Model::Base::Project& Project;
    Support::ProjectCoordinator& Coordinator;
    Support::ModelViewRegistry& Registry;
    Gx::RenderResources& Resources;
};

} // namespace UI::Windows
