#pragma once

#include "Core/Windows/Menu.h"

namespace Application {
class UserActionSet;
}

namespace UI::Support {

/// The main window's menu bar. Only the actions in it have working shortcuts.
class MainMenu final : public Core::Windows::Menu {
public:
    /// Fills it, once. The actions must outlive it.
    void Build(Application::UserActionSet& actions);
};

} // namespace UI::Support
