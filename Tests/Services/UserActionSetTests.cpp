/*
 * Checks which actions are enabled for a given project state, and which texts and shortcuts the
 * camera position actions carry.
 */
#include "Services/UserActionSet.h"

#include <gtest/gtest.h>

namespace Application {

TEST(UserActionSet, TheProjectDecidesWhatIsEnabled) {
    UserActionSet actions;
    // Gives one mark per action in the order of the list below, x for enabled, so a single string
    // shows the whole set.
    const auto enabled = [&](std::optional<UserActionSet::ProjectState> project) {
        actions.UpdateEnabled(project);
        std::string marks;
        for (const auto* action : {&actions.Exit, &actions.Options, &actions.Universes, &actions.Undo, &actions.Redo,
                                   &actions.Snapshots, &actions.TypeLive})
            marks += action->IsEnabled() ? 'x' : '-';
        return marks;
    };
    // The fourth mark is Undo; Redo and Snapshots stay off because their flags are false.
    EXPECT_EQ(enabled({{.CanUndo = true}}), "xxxx---");
    EXPECT_EQ(enabled({{.CanRedo = true, .HasSnapshots = true}}), "xxx-xx-");
    // Without a project even Universes goes off.
    EXPECT_EQ(enabled(std::nullopt), "xx-----");
}

TEST(UserActionSet, CameraPositionsAreNumberedFromOneOnTheKeysFromFive) {
    using Core::Windows::UserAction;
    const UserActionSet actions;
    EXPECT_EQ(actions.GoToPosition.back().GetText(), "Position 5");
    // Position 1 has Ctrl+5, and storing has no key.
    EXPECT_EQ(UserAction::GetShortcutName(actions.GoToPosition.front().GetKeyCode()), "Ctrl+5");
    EXPECT_EQ(actions.StorePosition.front().GetKeyCode(), Core::Windows::KeyCode::None);
}

} // namespace Application
