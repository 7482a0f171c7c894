#pragma once

namespace Application {
class UserActionSet;
}

namespace Core::Windows {
class Menu;
}

namespace UI::Support {

/// Adds the commands of a 3D view, as the menu bar and the view's own options button show them.
void AddViewActions(Core::Windows::Menu& menu, Application::UserActionSet& actions);

} // namespace UI::Support
