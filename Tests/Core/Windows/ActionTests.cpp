/*
 * Sends real keys and clicks to a main window and a view that runs on its own thread, and checks
 * which of them runs an action. A shortcut or menu choice goes to the focused window first and
 * then on to its parents or owner until a handler returns true. What is enabled is found by a walk
 * along the same chain, which a change of focus asks for and which runs later. The tests read both
 * from the shared log, so they wait for a line or settle before they compare.
 */
#include "Core/Windows/Menu.h"
#include "Tests/Core/Windows/Fixtures.h"

namespace Core::Windows {

// Small letters stand for Ctrl and capitals for Ctrl+Shift. F6 is 127 + 6 = 133, and F12 is 127 +
// 12 = 139.
TEST(ShortcutName, FollowsTheKeyCode) {
    const std::pair<int, const char*> cases[] = {
        {0, ""},     {8, "Backspace"}, {13, "Return"},  {27, "Escape"},        {127, "Del"},
        {133, "F6"}, {139, "F12"},     {'q', "Ctrl+Q"}, {'Q', "Ctrl+Shift+Q"}, {'1', "Ctrl+1"}};
    for (const auto& [code, name] : cases)
        EXPECT_EQ(UserAction::GetShortcutName(static_cast<KeyCode>(code)), name);
}

class Actions : public ToolkitTest {
protected:
    Actions() {
        Menu& file = Bar.AddSubMenu("File");
        // Shadowed has the same key as Quit and comes before it, but one level deeper. The key
        // belongs to Quit.
        file.AddSubMenu("Deeper").AddAction(Shadowed);
        for (UserAction* action : {&Quit, &One, &Remove, &Back})
            file.AddAction(*action);

        auto probe = std::make_unique<ProbeWindow>();
        probe->UpdateActions = [this] {
            Log.Add(Views->Queue()->IsCurrent() ? "walk view" : "walk on the wrong thread");
            for (UserAction* action : {&Quit, &One, &Remove, &Back, &Shadowed})
                action->SetEnabled(true, true);
        };
        probe->Action = [this](UserAction& action) {
            if (&action == &One && Views->Queue()->IsCurrent())
                Log.Add("ran One in the view");
            // False for everything but One, which lets the other actions travel on to Main.
            return &action == &One;
        };
        View = AddView(std::move(probe));
        Main.UpdateActions = [this] { Log.Add("walk main"); };
        Main.Action = [this](UserAction& action) { return Log.Add("ran " + action.GetText()), true; };
        Main.SetMenu(&Bar);
        ShowAndActivate(Main);
        View.SetFocus();
        // The walk runs on the view's thread some time after the focus is set, and the tests start
        // from enabled actions.
        EXPECT_TRUE(PumpUntil([&] { return Quit.IsEnabled(); }));
    }
    ~Actions() override { Desktop::Close(); }

    UserAction Quit{"Quit", false, KeyCode{'q'}};
    UserAction Shadowed{"Shadowed", false, KeyCode{'q'}};
    UserAction One{"One", false, KeyCode{'1'}};
    UserAction Remove{"Remove", false, KeyCode::Delete};
    UserAction Back{"Back", false, KeyCode::Backspace};
    Menu Bar;
    WindowHandle View;
};

TEST_F(Actions, ShortcutsRunAlongTheFocusChain) {
    EXPECT_EQ(Bar.Describe()[0].Items[1].Text, u"Quit\tCtrl+Q");
    // Three of these six keys run something. Ctrl+Shift+1 counts as Ctrl+1 and Shift+Delete as
    // Del, while Ctrl+Shift+Q is a shortcut of its own that no action here has. Backspace does not
    // run Back, although the view enables it.
    Xdotool("key q ctrl+shift+q BackSpace ctrl+shift+1 ctrl+q shift+Delete");
    // Remove belongs to the last key, so once it is logged the earlier keys have been dealt with.
    EXPECT_TRUE(Logs("ran Remove"));
    EXPECT_THAT(Log.Lines("ran"), ElementsAre("ran One in the view", "ran Quit", "ran Remove"));
}

TEST_F(Actions, AMenuChoiceGoesToTheWindowThatHadTheFocus) {
    // A negative y lies above the client area, on the menu bar. The three Downs then pass Deeper
    // and Quit and stop at One.
    MouseAt(Main, {12, -10}, "click 1");
    Xdotool("key Down Down Down Return");
    EXPECT_TRUE(Logs("ran"));
    EXPECT_THAT(Log.Lines("ran"), ElementsAre("ran One in the view"));
    EXPECT_EQ(WindowHandle::GetFocus(), View);
}

TEST_F(Actions, WhatNoFocusedWindowEnablesIsDisabledByOneWalk) {
    const WindowHandle first = ProbeWindow::Child(Main);
    const WindowHandle second = ProbeWindow::Child(Main);
    Settle();
    Log.Clear();
    first.SetFocus();
    // Follows before the walk for the first change has run, so a single walk answers both.
    second.SetFocus();
    Settle();
    Xdotool("key ctrl+q");
    MouseAt(Main, {12, -10}, "click 1");
    Xdotool("key Down Down Escape Escape");
    // One line for all of the above: the disabled Quit ignores its key, and opening the menu asks
    // for no further walk.
    EXPECT_THAT(Log.Lines(), ElementsAre("walk main"));
    EXPECT_FALSE(Quit.IsEnabled());
    EXPECT_FALSE(Quit.IsClaimed());
}

TEST_F(Actions, AKeyPressedBeforeTheWalkOfANewFocusRunsWhatThatFocusEnables) {
    const WindowHandle other = ProbeWindow::Child(Main);
    Settle();
    Log.Clear();
    // The walk that the focus asks for is still to come when the key arrives.
    other.SetFocus();
    using Platform::Desktop::Key;
    using testing::AllOf, testing::Each, testing::Not;
    const Platform::Desktop::KeyInput quit{
        .Which = Key::Character, .Character = u'Q', .Pressed = true, .Held = {.Control = true}};
    // Called directly, so that the key cannot queue up behind the walk. Quit is still enabled from
    // the view at this point, and a dispatcher that trusted this would run it.
    EXPECT_FALSE(Window::DispatchShortcut(other, quit));
    Settle();
    // How many walks there are is left open, but there is at least one and no action runs.
    EXPECT_THAT(Log.Lines(), AllOf(Not(IsEmpty()), Each(testing::StrEq("walk main"))));
    EXPECT_FALSE(Quit.IsEnabled());
}

TEST_F(Actions, AnOwnedWindowFallsBackOnItsOwner) {
    ProbeWindow& pane = ProbeWindow::TopLevel(Area(600, 100, 100, 100), WindowFlags::None, Main);
    ProbeWindow& list = ProbeWindow::Child(pane);
    // The list enables Remove and nothing else, so Ctrl+Q does nothing. Remove has no handler in
    // the list or the pane and ends up in Main, the owner of the pane.
    list.UpdateActions = [&] { Remove.SetEnabled(true, true); };
    ShowAndActivate(pane);
    Log.Clear();
    list.SetFocus();
    Xdotool("key ctrl+q Delete");
    EXPECT_TRUE(Logs("ran"));
    EXPECT_THAT(Log.Lines(), ElementsAre("walk main", "ran Remove"));
}

TEST_F(Actions, AMenuNamesOnlyTheShortcutsThatWorkWhereItIsShown) {
    const auto texts = [](const std::vector<Platform::Desktop::MenuItem>& items) {
        std::vector<std::u16string> lines;
        for (const Platform::Desktop::MenuItem& item : items)
            lines.push_back(item.Text);
        return lines;
    };
    const std::vector<Platform::Desktop::MenuItem> bar = Bar.Describe();
    EXPECT_THAT(texts(bar[0].Items),
                ElementsAre(u"Deeper", u"Quit\tCtrl+Q", u"One\tCtrl+1", u"Remove\tDel", u"Back\tBackspace"));
    EXPECT_THAT(texts(bar[0].Items[0].Items), ElementsAre(u"Shadowed")) << "Quit has its key";

    UserAction deselect{"Deselect", true, KeyCode{'d'}};
    Menu popup;
    for (UserAction* action : {&Quit, &deselect, &Shadowed})
        popup.AddAction(*action);
    // Deselect is missing from the menu bar, where shortcuts are looked up, and Shadowed loses its
    // key to Quit, so both are listed without one.
    EXPECT_THAT(texts(popup.Describe(View)), ElementsAre(u"Quit\tCtrl+Q", u"Deselect", u"Shadowed"));
    const WindowHandle owned = ProbeWindow::TopLevel(Area(600, 100, 100, 100), WindowFlags::None, Main);
    EXPECT_THAT(texts(popup.Describe(owned)), ElementsAre(u"Quit\tCtrl+Q", u"Deselect", u"Shadowed"));
    // Without an owner there is no menu bar to reach, and even Quit has no key.
    const WindowHandle alone = ProbeWindow::TopLevel(Area(600, 100, 100, 100));
    EXPECT_THAT(texts(popup.Describe(alone)), ElementsAre(u"Quit", u"Deselect", u"Shadowed"));
}

TEST_F(Actions, AShortcutFromTheViewMayStopTheViewThread) {
    Main.Destroyed = [&] {
        // The view goes first, while the thread that it lives on still exists.
        View.Destroy();
        Views.reset();
        Desktop::Quit();
    };
    // The key comes from the view, and handling it ends the view's thread. That thread must
    // therefore not be waiting for the action to finish.
    Main.Action = [&](UserAction&) { return Main.Destroy(); };
    Later([] { Xdotool("key ctrl+q"); });
    Desktop::Run();
    EXPECT_FALSE(View.Exists());
}

} // namespace Core::Windows
