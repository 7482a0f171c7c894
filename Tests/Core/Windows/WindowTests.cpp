#include "Tests/Core/Windows/Fixtures.h"

#include <cstdlib>
#include <optional>

namespace Core::Windows {

using WindowLife = ToolkitTest;

TEST_F(WindowLife, ParentsHearOfTheirEndBeforeTheirChildrenAndDeadHandlesDoNothing) {
    ProbeWindow& child = ProbeWindow::Child(Main);
    ProbeWindow& owned = ProbeWindow::TopLevel(Area(0, 0, 50, 50), WindowFlags::None, child);
    const WindowHandle handle = child;
    owned.Destroyed = [&] { Log.Add("owned"); };
    child.Destroyed = [&] { Log.Add("child"); };
    Main.Destroyed = [&] { Log.Add(handle.Exists() ? "main" : "too late"); };
    handle.PostInvoke([&] { Log.Add("posted"); });

    EXPECT_TRUE(Main.Destroy());
    handle.Move(1, 2, 3, 4);
    handle.SetFocus();
    Settle();
    EXPECT_THAT(Log.Lines(), ElementsAre("owned", "main", "child"));
    EXPECT_FALSE(handle.Invoke([] {}));
    EXPECT_FALSE(handle.Destroy());
    EXPECT_FALSE(handle.GetPlacement().Valid);
}

TEST_F(WindowLife, ARefusedCreationIsFollowedByOnDestroy) {
    auto window = std::make_unique<ProbeWindow>();
    window->Created = [] { return false; };
    window->Sized = [&](Vector2i) { Log.Add("size"); };
    window->Destroyed = [&] { Log.Add("destroy"); };
    EXPECT_EQ(Window::Create(std::move(window), Main, {}, WindowFlags::Child), nullptr);
    EXPECT_THAT(Log.Lines(), ElementsAre("destroy"));
}

TEST_F(WindowLife, AWindowMayDestroyItselfInItsOwnEvents) {
    ShowAndActivate(Main);
    ProbeWindow& popup = ProbeWindow::TopLevel(Area(600, 100, 100, 100), WindowFlags::Borderless, Main);
    const WindowHandle popupHandle = popup;
    popup.FocusChanged = [popupHandle] {
        if (!popupHandle.HasFocus())
            popupHandle.Destroy();
    };
    popup.Show();
    popup.SetFocus();
    Settle();
    ASSERT_TRUE(popupHandle.Exists());
    Main.SetFocus();
    EXPECT_FALSE(popupHandle.Exists());

    ProbeWindow& child = ProbeWindow::Child(Main, Area(0, 0, 50, 50));
    const WindowHandle childHandle = child;
    child.Mouse = [childHandle](MouseKind kind, auto...) {
        if (kind == MouseKind::RightUp)
            childHandle.Destroy();
    };
    child.SetFocus();
    MouseAt(child, {5, 5}, "click 3");
    EXPECT_TRUE(PumpUntil([&] { return !childHandle.Exists(); }));
    EXPECT_EQ(WindowHandle::GetFocus(), Main.GetWindowHandle());
}

TEST_F(WindowLife, TimersRepeatUntilKilled) {
    int calls = 0;
    Main.Timer = [&](int id) {
        if (++calls == 3)
            Main.KillTimer(id);
    };
    Main.SetTimer(101, 1ms);
    EXPECT_TRUE(PumpUntil([&] { return calls >= 3; }));
    Settle();
    EXPECT_EQ(calls, 3);
}

TEST_F(WindowLife, TheClientAreaLeavesOutTheBarsAndKeepsItsMinimumAtEveryDpi) {
    ProbeWindow& window = ProbeWindow::TopLevel(Area(10, 10, 250, 400), WindowFlags::StatusBar);
    const int height = window.GetClientSize().y;
    EXPECT_LT(height, 390);

    Vector2i reported;
    window.Sized = [&](Vector2i size) { reported = size; };
    window.SetMinimumSizeFunction([&] { return window.ToPixels({300, 200}); });
    EXPECT_EQ(reported, Vector2i(300, height));
    window.Move(10, 10, 20, 20);
    EXPECT_EQ(reported, Vector2i(300, 200));

    Desktop::OverrideDpi(144);
    EXPECT_EQ(reported.x, 450);
    EXPECT_EQ(ProbeWindow::TopLevel(Area(0, 0, 100, 50)).GetClientSize(), Vector2i(150, 75));
    Desktop::OverrideDpi(96);
    EXPECT_EQ(reported.x, 300);
}

TEST_F(WindowLife, APlacementIsPulledIntoTheWorkArea) {
    const Rect2i work = Desktop::GetWorkArea({});
    const int right = work.Right + 1;
    const std::pair<WindowPlacement, WindowPlacement> cases[] = {
        {{20, 30, 320, 230, true}, {20, 30, 320, 230, true}},
        {{right - 100, -50, right + 200, 150, true, true}, {right - 300, 0, right, 200, true, false}},
        {{50, 50, right + 150, 250, true}, {0, 50, right + 100, 250, true}},
        {{INT_MAX, 0, INT_MIN, 10, true}, {0, 50, right + 100, 250, true}},
    };
    for (const auto& [stored, expected] : cases) {
        Main.SetPlacement(stored);
        EXPECT_EQ(Main.GetPlacement(), expected);
    }
}

using ManagedWindow = DesktopTest;

TEST_F(ManagedWindow, RemembersItsNormalPlaceWhileMaximisedAndClosesOnRequest) {
    const WindowManager manager;
    const WindowHandle window = ProbeWindow::TopLevel(Area(0, 0, 100, 100));
    const WindowPlacement placement{200, 150, 600, 450, true, false};
    window.SetPlacement(placement);
    ShowAndActivate(window);
    EXPECT_TRUE(PumpUntil([&] { return window.GetPlacement() == placement; })) << window.GetPlacement().Top;

    window.SetPlacement({.Maximized = true});
    EXPECT_TRUE(PumpUntil([&] { return window.GetClientSize().x > 1000; }));
    EXPECT_EQ(window.GetPlacement(), (WindowPlacement{200, 150, 600, 450, true, true}));

    Xdotool("key alt+F4");
    EXPECT_TRUE(PumpUntil([&] { return !window.Exists(); }));
}

TEST_F(ManagedWindow, AToolWindowStaysAboveItsOwnerAndBelowTheDialogsThatComeAfterIt) {
    const WindowManager manager;
    const WindowHandle owner = ProbeWindow::TopLevel(Area(100, 100, 500, 400));
    ShowAndActivate(owner);
    const WindowHandle tool = ProbeWindow::TopLevel(Area(300, 200, 200, 150), WindowFlags::Tool, owner);
    ShowAndActivate(tool);
    const Vector2i overlap = tool.ClientToScreen({100, 75});
    Click(owner, {20, 20});
    EXPECT_TRUE(PumpUntil([&] { return WindowHandle::GetFocus() == owner; }));
    EXPECT_EQ(WindowHandle::AtPoint(overlap), tool) << "the owner has come above its tool window";

    auto dialog = std::make_unique<ProbeWindow>();
    dialog->Created = [&, window = dialog.get()] {
        Later([&, window] {
            EXPECT_TRUE(PumpUntil([&] { return WindowHandle::AtPoint(overlap) == *window; }))
                << "the dialog stays below the tool window";
            window->EndModal();
        });
        return true;
    };
    EXPECT_TRUE(Window::ShowModal(std::move(dialog), owner, "Dialog", WindowFlags::CenterOnOwner, 400, 300));
}

TEST_F(ManagedWindow, APressTakesTheFocusFromAWindowThatIsActivatedAfterIt) {
    for (const bool managed : {false, true}) {
        SCOPED_TRACE(managed ? "under a window manager" : "without one");
        std::optional<WindowManager> manager;
        if (managed)
            manager.emplace();
        const WindowHandle owner = ProbeWindow::TopLevel(Area(100, 100, 500, 400));
        ShowAndActivate(owner);
        const WindowHandle tool = ProbeWindow::TopLevel(Area(700, 200, 200, 150), WindowFlags::Tool, owner);
        tool.SetText("Tool");
        tool.Show();
        ASSERT_EQ(WindowHandle::GetFocus(), tool);

        // The window is activated once the program hears that it is on the screen, which it does only in its event
        // loop: the user presses into the owner before that.
        Desktop::GetCursorPosition();
        const Vector2i press = owner.ClientToScreen({20, 20});
        const std::string user = "timeout 10 xdotool search --sync --onlyvisible --name '^Tool$' >/dev/null && xdotool "
                                 "mousemove " +
                                 std::to_string(press.x) + " " + std::to_string(press.y) + " click 1 sleep 0.2";
        ASSERT_EQ(std::system(user.c_str()), 0);

        EXPECT_TRUE(PumpUntil([&] { return WindowHandle::GetFocus() == owner; }));
        Settle();
        EXPECT_EQ(WindowHandle::GetFocus(), owner) << "the tool window's activation has taken it back";
        owner.Destroy();
    }
}

TEST(NoDisplay, CreationFailsWithALineOnStandardError) {
    const auto create = [] {
        unsetenv("DISPLAY");
        std::_Exit(Window::Create(std::make_unique<ProbeWindow>(), {}, {}, WindowFlags::None) ? 1 : 0);
    };
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(create(), testing::ExitedWithCode(0), "no X display");
}

} // namespace Core::Windows
