#include "UI/Support/Coordination/MainMenu.h"

#include "Application/Services/UserActionSet.h"

namespace UI::Support {
namespace {

using Application::UserActionSet;
using Core::Windows::Menu;
using Core::Windows::UserAction;

constexpr UserAction* MenuSeparator = nullptr;

void AddMenuItems(Menu& menu, std::initializer_list<UserAction*> items) {
    for (UserAction* const item : items) {
        if (item == MenuSeparator)
            menu.AddSeparator();
        else
            menu.AddAction(*item);
    }
}

void BuildViewMenu(Menu& view, UserActionSet& actions) {
    AddMenuItems(view,
                 {&actions.TypeWireframe, &actions.TypePlot, &actions.TypeLive, &actions.TypeCustom, MenuSeparator});

    Menu& camera = view.AddSubMenu(Translate("SimulatorView", "Camera"));
    AddMenuItems(camera,
                 {&actions.SwingToTop, &actions.SwingToFront, &actions.SwingToSection, &actions.SwingToSelection,
                  MenuSeparator, &actions.FocusSelection, &actions.FocusAll, MenuSeparator});
    for (UserAction& position : actions.GoToPosition)
        camera.AddAction(position);

    Menu& storeCamera = view.AddSubMenu(Translate("SimulatorView", "StoreCamera"));
    for (UserAction& position : actions.StorePosition)
        storeCamera.AddAction(position);

    AddMenuItems(view,
                 {MenuSeparator, &actions.Grid, &actions.Widgets, &actions.HiddenObjects, &actions.ProjectInformation,
                  &actions.FixtureInformation, &actions.QualityInformation, MenuSeparator, &actions.SaveImage});
}

} // namespace

void MainMenu::Build(UserActionSet& actions) {
    AddMenuItems(AddSubMenu(Translate("Menus", "File")), {&actions.Exit});
    BuildViewMenu(AddSubMenu(Translate("Menus", "View")), actions);
    AddMenuItems(AddSubMenu(Translate("Menus", "Window")),
                 {&actions.Snapshots, &actions.RenderingSettings, &actions.Universes});
    AddMenuItems(AddSubMenu(Translate("Menus", "Help")), {&actions.About});
}

} // namespace UI::Support
