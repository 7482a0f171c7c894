/*
 * Fills the menu bar with the File, View, Window and Help menus from the shared action set,
 * leaving the View commands to `AddViewActions`.
 */
#include "UI/Support/Coordination/MainMenu.h"

#include "Services/UserActionSet.h"
#include "UI/Support/Coordination/ViewMenu.h"

namespace UI::Support {
void MainMenu::Build(Application::UserActionSet& actions) {
    // The list holds pointers because an `initializer_list` cannot hold references.
    const auto addItems = [](Menu& menu, std::initializer_list<Core::Windows::UserAction*> items) {
        for (Core::Windows::UserAction* item : items)
            menu.AddAction(*item);
    };

    addItems(AddSubMenu(Translate("Menus", "File")), {&actions.Exit});
    AddViewActions(AddSubMenu(Translate("Menus", "View")), actions);
    addItems(AddSubMenu(Translate("Menus", "Window")),
             {&actions.Snapshots, &actions.RenderingSettings, &actions.Universes});
    addItems(AddSubMenu(Translate("Menus", "Help")), {&actions.About});
}

} // namespace UI::Support
