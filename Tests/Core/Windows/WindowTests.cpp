/*
 * Checks the life, the size and the placement of top-level and child windows against a real X
 * display. The tests set callbacks on probe windows, act through the window or its handle, and
 * pump events until the result shows, as the server and a window manager answer in their own time.
 * Handles are used wherever a window may be gone, since they can still be asked whether it exists.
 * Tests that override the dpi set it back to 96 before they end.
 */
#include "Tests/Core/Windows/Fixtures.h"

#include <climits>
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
    // The child must still exist while its parent hears of its end; otherwise "too late" takes the
    // place of "main".
    Main.Destroyed = [&] { Log.Add(handle.Exists() ? "main" : "too late"); };
    // Still waiting in the queue when the window goes. It must be dropped, so "posted" is absent
    // from the list below.
    handle.PostInvoke([&] { Log.Add("posted"); });

    EXPECT_TRUE(Main.Destroy());
    // Calls on a dead handle are harmless: Move and SetFocus do nothing, and those below with a
    // result return false or an invalid placement.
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
    // The refusal gives a null result. No size is reported to a window that was not accepted, but
    // its Destroyed still runs, so it can release what Created had set up.
    EXPECT_EQ(Window::Create(std::move(window), Main, {}, WindowFlags::Child), nullptr);
    EXPECT_THAT(Log.Lines(), ElementsAre("destroy"));
}

TEST_F(WindowLife, AWindowMayDestroyItselfInItsOwnEvents) {
    ShowAndActivate(Main);
    ProbeWindow& popup = ProbeWindow::TopLevel(Area(600, 100, 100, 100), WindowFlags::Borderless, Main);
    const WindowHandle popupHandle = popup;
    // Captures the handle and not the window, as the window goes while its own handler is running.
    popup.FocusChanged = [popupHandle] {
        if (!popupHandle.HasFocus())
            popupHandle.Destroy();
    };
    popup.Show();
    popup.SetFocus();
    Settle();
    // Makes sure that gaining the focus has not already destroyed the popup, which would make the
    // check after the next step worthless.
    ASSERT_TRUE(popupHandle.Exists());
    Main.SetFocus();
    // Nothing is pumped in between: the focus change is reported, and the popup destroyed, within
    // SetFocus.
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
    // The child had the focus when it went, so the focus falls to its parent.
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
    // Leaves time for a fourth call, which a timer that was still running would make at once with
    // its 1 ms interval.
    Settle();
    EXPECT_EQ(calls, 3);
}

TEST_F(WindowLife, TheClientAreaLeavesOutTheBarsAndKeepsItsMinimumAtEveryDpi) {
    ProbeWindow& window = ProbeWindow::TopLevel(Area(10, 10, 250, 400), WindowFlags::StatusBar);
    const int height = window.GetClientSize().y;
    // The area asked for is the client area with the status bar included, so the height that is
    // left is 400 less the bar.
    EXPECT_LT(height, 390);

    Vector2i reported;
    window.Sized = [&](Vector2i size) { reported = size; };
    // The function is asked again at each dpi, so it converts its size to pixels itself. Setting
    // it widens the window from 250 to 300 at once and leaves the height, which is already above
    // 200.
    window.SetMinimumSizeFunction([&] { return window.ToPixels({300, 200}); });
    EXPECT_EQ(reported, Vector2i(300, height));
    window.Move(10, 10, 20, 20);
    EXPECT_EQ(reported, Vector2i(300, 200));

    // 144 / 96 is 1.5: the minimum width of 300 becomes 450, and a new window of 100 x 50 becomes
    // 150 x 75.
    Desktop::OverrideDpi(144);
    EXPECT_EQ(reported.x, 450);
    EXPECT_EQ(ProbeWindow::TopLevel(Area(0, 0, 100, 50)).GetClientSize(), Vector2i(150, 75));
    Desktop::OverrideDpi(96);
    EXPECT_EQ(reported.x, 300);
}

// A placement's right and bottom lie one past the last pixel, while a rectangle's are the last
// pixel itself: 20 to 320 becomes 20 to 319, which is 300 wide.
Rect2i ToBounds(const WindowPlacement& placement) {
    return {placement.Left, placement.Top, placement.Right - 1, placement.Bottom - 1};
}

TEST(WorkArea, MovesARectangleIntoItAndMakesItSmallerWhereItIsLarger) {
    // Panels on the left and at the top.
    const Rect2i work = Area(100, 40, 1500, 960);
    // The work area ends before x = 1600 and y = 1000. In the second case the right edge, 1400 +
    // 400 = 1800, is 200 too far, so the left goes to 1200; likewise 900 + 300 puts the top at
    // 700. A side that is too long starts at the work area's edge and takes its length, and the
    // other side is left alone.
    const std::pair<Rect2i, Rect2i> cases[] = {
        {Area(200, 100, 400, 300), Area(200, 100, 400, 300)},
        {Area(1400, 900, 400, 300), Area(1200, 700, 400, 300)},
        {Area(-300, 0, 400, 300), Area(100, 40, 400, 300)},
        {Area(200, 100, 1536, 300), Area(100, 100, 1500, 300)},
        {Area(33, 74, 1536, 1152), work},
        {Area(-5000, 9000, 1800, 1200), work},
        {Area(300, 200, 0, 0), Area(300, 200, 0, 0)},
    };
    for (const auto& [area, fitted] : cases)
        EXPECT_EQ(Desktop::FitInto(area, work), fitted) << area.Left << ", " << area.Top;
    EXPECT_EQ(Desktop::FitInto(Area(-300, 0, 4000, 300), {}), Area(-300, 0, 4000, 300)) << "no work area";
}

TEST_F(WindowLife, APlacementIsPulledIntoTheWorkAreaAndMadeSmallerWhereItIsLarger) {
    const Rect2i work = Desktop::GetWorkArea({});
    // One past the last pixel, as placements count.
    const int right = work.Right + 1;
    const int bottom = work.Bottom + 1;
    const WindowPlacement inside{20, 40, 320, 240, true};
    Main.SetPlacement(inside);
    EXPECT_EQ(Main.GetPlacement(), inside);

    // Size is the stored size, cut down to the work area where it is larger. The first case is 300
    // x 200 and only has to move.
    const struct {
        WindowPlacement Stored;
        Vector2i Size;
    } cases[] = {
        {{right - 100, -50, right + 200, 150, true, true}, {300, 200}},
        {{50, 50, right + 150, 250, true}, {work.GetWidth(), 200}},
        {{-400, -300, right + 400, bottom + 300, true, true}, work.GetSize()},
    };
    for (const auto& [stored, size] : cases) {
        Main.SetPlacement(stored);
        const WindowPlacement placed = Main.GetPlacement();
        EXPECT_TRUE(LiesWithItsFrameIn(ToBounds(placed), work)) << stored.Left;
        EXPECT_FALSE(placed.Maximized) << "it had to be moved";
        // The frame has to fit into the work area too, so the client area may come out smaller
        // than asked, but by less than this.
        constexpr int FrameRoom = 64;
        EXPECT_LE(placed.Right - placed.Left, size.x);
        EXPECT_GT(placed.Right - placed.Left, size.x - FrameRoom);
        EXPECT_LE(placed.Bottom - placed.Top, size.y);
        EXPECT_GT(placed.Bottom - placed.Top, size.y - FrameRoom);
    }

    const WindowPlacement before = Main.GetPlacement();
    // The right lies left of the left edge. INT_MIN - INT_MAX does not fit an int, so a width got
    // by subtracting could not tell that this is empty.
    Main.SetPlacement({INT_MAX, 0, INT_MIN, 10, true});
    EXPECT_EQ(Main.GetPlacement(), before) << "an empty one is left out";
}

TEST_F(WindowLife, APlacementThatLiesInTheWorkAreaIsKeptAndMaximisedWhenItWas) {
    // Where a window manager leaves a window whose frame touches the work area's top left corner.
    const Rect2i work = Desktop::GetWorkArea({});
    const WindowPlacement cornered{work.Left + 1, work.Top + 20, work.Left + 401, work.Top + 320, true, true};
    Main.SetPlacement(cornered);
    EXPECT_TRUE(PumpUntil([&] { return Main.GetPlacement().Maximized; }));
    // The rectangle is still the normal one, 400 x 300, although the window is maximised.
    EXPECT_EQ(Main.GetPlacement(), cornered);
}

TEST_F(WindowLife, AWindowThatTheWorkAreaCannotHoldIsMadeSmallerAndLaidOutForItsSize) {
    const Rect2i work = Desktop::GetWorkArea({});
    const auto isInside = [&](WindowHandle window) { return LiesWithItsFrameIn(window.GetScreenBounds(), work); };

    // 1200 x 900 at 96 dpi is larger than the screen at 144 dpi, where the window is made and where it goes.
    ProbeWindow& atRest = ProbeWindow::TopLevel(Area(Window::Default, Window::Default, 1200, 900));
    EXPECT_EQ(atRest.GetClientSize(), Vector2i(1200, 900));
    Desktop::OverrideDpi(144);
    EXPECT_TRUE(isInside(atRest)) << atRest.GetScreenBounds().Right << ", " << atRest.GetScreenBounds().Bottom;
    ProbeWindow& made = ProbeWindow::TopLevel(Area(Window::Default, Window::Default, 1200, 900));
    EXPECT_TRUE(isInside(made));
    // Shows that the window was cut down only as far as needed, and not to some small default.
    EXPECT_GT(made.GetClientSize().x, work.GetWidth() * 9 / 10);

    // Its least size would hold it beyond the screen: it gets what the work area leaves, and lays itself out for it.
    Vector2i reported;
    made.Sized = [&](Vector2i size) { reported = size; };
    made.Move(Area(100, 100, 300, 200));
    made.SetMinimumSizeFunction([] { return Vector2i(3000, 250); });
    // The height can have its minimum and grows from 200 to 250. The width cannot reach 3000 and
    // stops at what the work area leaves.
    EXPECT_TRUE(PumpUntil([&] { return reported.y == 250; }));
    EXPECT_TRUE(isInside(made));
    EXPECT_GT(reported.x, work.GetWidth() * 9 / 10);
    EXPECT_EQ(reported, made.GetClientSize());
    Desktop::OverrideDpi(96);
}

using ManagedWindow = DesktopTest;

TEST_F(ManagedWindow, RemembersItsNormalPlaceWhileMaximisedAndClosesOnRequest) {
    const WindowManager manager;
    const WindowHandle window = ProbeWindow::TopLevel(Area(0, 0, 100, 100));
    const WindowPlacement placement{200, 150, 600, 450, true, false};
    window.SetPlacement(placement);
    ShowAndActivate(window);
    EXPECT_TRUE(PumpUntil([&] { return window.GetPlacement() == placement; })) << window.GetPlacement().Top;

    // Gives no rectangle of its own, so the window is maximised and the normal one set before must
    // be kept.
    window.SetPlacement({.Maximized = true});
    EXPECT_TRUE(PumpUntil([&] { return window.GetClientSize().x > 1000; }));
    EXPECT_EQ(window.GetPlacement(), (WindowPlacement{200, 150, 600, 450, true, true}));

    // The window manager turns this key into a request to close, which the window itself answers.
    Xdotool("key alt+F4");
    EXPECT_TRUE(PumpUntil([&] { return !window.Exists(); }));
}

TEST_F(ManagedWindow, AToolWindowStaysAboveItsOwnerAndBelowTheDialogsThatComeAfterIt) {
    const WindowManager manager;
    const WindowHandle owner = ProbeWindow::TopLevel(Area(100, 100, 500, 400));
    ShowAndActivate(owner);
    const WindowHandle tool = ProbeWindow::TopLevel(Area(300, 200, 200, 150), WindowFlags::Tool, owner);
    ShowAndActivate(tool);
    // The middle of the tool window, which also lies over the owner. The dialog is 400 x 300 and
    // centred on the owner, so it covers this point as well, and the window found here is the
    // topmost of the three.
    const Vector2i overlap = tool.ClientToScreen({100, 75});
    Click(owner, {20, 20});
    EXPECT_TRUE(PumpUntil([&] { return WindowHandle::GetFocus() == owner; }));
    EXPECT_EQ(WindowHandle::AtPoint(overlap), tool) << "the owner has come above its tool window";

    auto dialog = std::make_unique<ProbeWindow>();
    dialog->Created = [&, window = dialog.get()] {
        // Created runs before the dialog is on the screen, so the check is put off until the modal
        // loop is running.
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
        // Holds the window manager for one round, and is empty in the round without one.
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
        // The shell command blocks this thread, so the program handles no events until the click
        // has been made. xdotool waits for the tool window to be visible, and the timeout keeps a
        // window that does not appear from hanging the test.
        const std::string user = "timeout 10 xdotool search --sync --onlyvisible --name '^Tool$' >/dev/null && xdotool "
                                 "mousemove " +
                                 std::to_string(press.x) + " " + std::to_string(press.y) + " click 1 sleep 0.2";
        ASSERT_EQ(std::system(user.c_str()), 0);

        EXPECT_TRUE(PumpUntil([&] { return WindowHandle::GetFocus() == owner; }));
        // Gives a late activation of the tool window time to come through before the focus is
        // checked again.
        Settle();
        EXPECT_EQ(WindowHandle::GetFocus(), owner) << "the tool window's activation has taken it back";
        // Takes the tool window with it, so that the search by name in the next round cannot find
        // the old one.
        owner.Destroy();
    }
}

TEST(NoDisplay, CreationFailsWithALineOnStandardError) {
    const auto create = [] {
        unsetenv("DISPLAY");
        std::_Exit(Window::Create(std::make_unique<ProbeWindow>(), {}, {}, WindowFlags::None) ? 1 : 0);
    };
    // This style runs the test program afresh for the child, so no display connection from an
    // earlier test is there when DISPLAY is removed. The child exits with 0 if Create returned
    // null.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(create(), testing::ExitedWithCode(0), "no X display");
}

} // namespace Core::Windows
