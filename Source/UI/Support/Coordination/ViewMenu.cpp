/*
 * Fills the given menu with the view types, two camera submenus, the display switches and the
 * image command, in the order of the calls.
 */
#include "UI/Support/Coordination/ViewMenu.h"

#include "Core/Windows/Menu.h"
#include "Services/UserActionSet.h"

namespace UI::Support {

void AddViewActions(Core::Windows::Menu& menu, Application::UserActionSet& actions) {
    using Core::Windows::Menu;
    using Core::Windows::UserAction;
    // Ends each group with a separator, so it suits only groups that something follows. The last
    // items of a menu are added directly instead.
    const auto addGroup = [](Menu& target, std::initializer_list<UserAction*> group) {
        for (UserAction* action : group)
            target.AddAction(*action);
        target.AddSeparator();
    };

    addGroup(menu, {&actions.TypeWireframe, &actions.TypePlot, &actions.TypeLive, &actions.TypeCustom});

    Menu& camera = menu.AddSubMenu(Translate("SimulatorView", "Camera"));
    addGroup(camera, {&actions.SwingToTop, &actions.SwingToFront, &actions.SwingToSection, &actions.SwingToSelection});
    addGroup(camera, {&actions.FocusSelection, &actions.FocusAll});
    // These close the submenu, so no separator comes after them.
    for (UserAction& position : actions.GoToPosition)
        camera.AddAction(position);

    Menu& storeCamera = menu.AddSubMenu(Translate("SimulatorView", "StoreCamera"));
    for (UserAction& position : actions.StorePosition)
        storeCamera.AddAction(position);
    // The two submenus are not added through `addGroup`, so their separator is added by hand.
    menu.AddSeparator();

    addGroup(menu, {&actions.Grid, &actions.Widgets, &actions.HiddenObjects, &actions.ProjectInformation,
                    &actions.FixtureInformation, &actions.QualityInformation});
    menu.AddAction(actions.SaveImage);
}

} // namespace UI::Support
