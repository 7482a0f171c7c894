/*
 * Runs a child window on a thread of its own and drives it with real input from xdotool. The
 * fixture's probe writes each event as a line of text to a log, and the tests wait for a line and
 * then compare the lines of one kind in order. Calls that change the view go through Invoke or
 * PostInvoke to its thread, while the test's thread pumps events. The later tests cover unbounded
 * mouse moves, in which the reported position runs on while the pointer is held near its anchor,
 * and menus, dialogs and destruction across threads.
 */
#include "Core/Windows/Menu.h"
#include "Tests/Core/Windows/Fixtures.h"

#include <sstream>

namespace Core::Windows {

class ViewThread : public ToolkitTest {
protected:
    ViewThread() {
        auto probe = std::make_unique<ProbeWindow>();
        // An event that arrives off the view's thread is logged as "wrong thread" in place of its
        // own line, so it fails the test that expected the line as well as the check in the
        // destructor.
        const auto log = [this](const String& line) { Log.Add(Views->Queue()->IsCurrent() ? line : "wrong thread"); };
        probe->Created = [=] { return log("create"), true; };
        probe->Destroyed = [=] { log("destroy"); };
        probe->Sized = [=](Vector2i size) { log(Format("size {0} {1}", size.x, size.y)); };
        probe->Paint = [=](PaintContext&) { log("paint"); };
        // Adds 1 for a frame on the view's own thread and 0 for one elsewhere, so FramesGoOn also
        // fails if frames come on the wrong thread.
        probe->Frame = [=, this] { Frames += Views->Queue()->IsCurrent(); };
        probe->Key = [=](KeyCode key, bool pressed) {
            log(Format("key {0} {1}", static_cast<int>(key), pressed ? "down" : "up"));
        };
        probe->ContextMenu = [=](Vector2i at) { log(Format("button menu {0} {1}", at.x, at.y)); };
        probe->Mouse = [=](MouseKind kind, Vector2i at, Vector2f wheel, Modifiers held) {
            if (kind == MouseKind::Wheel)
                log(Format("wheel {0} {1}", String::FromFloat(wheel.x, 1), String::FromFloat(wheel.y, 1)));
            else if (kind == MouseKind::Move)
                log(Format("move {0} {1}", at.x, at.y));
            else
                log(Format("button {0} at {1} {2}{3}", static_cast<int>(kind), at.x, at.y, held.Shift ? " shift" : ""));
        };
        View = &AddView(std::move(probe));
        ShowAndActivate(Main);
    }
    ~ViewThread() override {
        // Comes before the check, so that events logged during the closing are checked too, and
        // while Frames, which the probe writes to, still exists.
        Desktop::Close();
        EXPECT_FALSE(Log.Has("wrong thread"));
    }

    bool FramesGoOn() {
        // The goal is fixed once, when the lambda is made. Read anew at each poll, it would move
        // along with the count.
        return PumpUntil([this, goal = Frames + 3] { return Frames >= goal; });
    }

    // Written on the view's thread and read on the test's, hence atomic.
    std::atomic<int> Frames = 0;
    ProbeWindow* View;
};

TEST_F(ViewThread, GetsItsWholeLifeOnItsOwnThread) {
    EXPECT_TRUE(Logs("size 200 200"));
    EXPECT_TRUE(Logs("paint"));
    EXPECT_EQ(Log.Lines().front(), "create");
    EXPECT_TRUE(FramesGoOn());

    View->Destroy();
    // Read after Destroy has returned: a frame that came later would raise the count during
    // Settle.
    const int last = Frames;
    Settle();
    EXPECT_EQ(Frames, last);
    EXPECT_EQ(Log.Lines().back(), "destroy");
}

TEST_F(ViewThread, GetsRealMouseInput) {
    // A button event that went to the parent would add a line that the list of "button" lines
    // below does not have.
    Main.Mouse = [&](MouseKind kind, auto...) { Log.Add(kind == MouseKind::Move ? "" : "button on the parent"); };
    MouseAt(*View, {10, 20}, "click 4 click 5 click --repeat 2 --delay 1 1 keydown shift click 2 keyup shift click 3");
    // The screen point 90, 95 is -10, -5 in the view, whose corner is at 100, 100. The release
    // lies outside the view and still reaches it, because the button was pressed inside.
    Xdotool("mousedown 1 mousemove 90 95 mouseup 1");
    EXPECT_TRUE(Logs("at -10 -5"));
    EXPECT_THAT(Log.Lines("wheel"), ElementsAre("wheel 2.0 2.0", "wheel -2.0 -2.0"));
    EXPECT_THAT(Log.Lines("button"),
                ElementsAre("button 0 at 10 20", "button 2 at 10 20", "button 1 at 10 20", "button 2 at 10 20",
                            "button 3 at 10 20 shift", "button 4 at 10 20 shift", "button 5 at 10 20",
                            "button 6 at 10 20", "button menu 10 20", "button 0 at 10 20", "button 2 at -10 -5"));
}

TEST_F(ViewThread, GetsAHeldKeyOnce) {
    View->SetFocus();
    // Return is held for 0.9 s so that key repeat has time to set in. The list still has a single
    // "key 13 down".
    Xdotool("key F5 keydown Return sleep 0.9 keyup Return key shift");
    EXPECT_TRUE(Logs("key 1 up"));
    EXPECT_THAT(Log.Lines("key"),
                ElementsAre("key 132 down", "key 0 up", "key 13 down", "key 13 up", "key 1 down", "key 1 up"));
}

TEST_F(ViewThread, KeepsOnlyTheNewestMoveWhileItIsBusy) {
    std::atomic<bool> busy = true;
    // Blocks the view's thread, so that the four moves below pile up before it can handle the
    // first.
    View->PostInvoke([&] { busy.wait(true); });
    for (int x = 1; x <= 4; ++x)
        MouseAt(*View, {x, 7});
    busy = false;
    busy.notify_one();
    EXPECT_TRUE(Logs("move 4 7"));
    EXPECT_THAT(Log.Lines("move"), ElementsAre("move 4 7"));
    // Returns once the view's thread has run it, and so after the posted lambda, which refers to
    // busy on this stack, has ended.
    View->Invoke([] {});
}

TEST_F(ViewThread, AnUnboundedMoveGoesOnWhileThePointerStays) {
    MouseAt(*View, {50, 50}, "mousedown 1");
    View->Invoke([&] { View->BeginUnboundedMouseMove(); });
    Settle();
    for (int step = 0; step < 3; ++step)
        Xdotool("mousemove_relative -- -64 25");
    // Three steps of -64, 25 from 50, 50 give 50 - 192 = -142 and 50 + 75 = 125. The pointer
    // itself stays within 10 pixels of the anchor, as the next lines check.
    EXPECT_TRUE(Logs("move -142 125"));
    const Vector2i drift = View->ScreenToClient(Desktop::GetCursorPosition()) - Vector2i(50, 50);
    EXPECT_LE(std::max(std::abs(drift.x), std::abs(drift.y)), 10);

    View->Invoke([&] { View->EndUnboundedMouseMove(); });
    Xdotool("mouseup 1");
    EXPECT_EQ(View->ScreenToClient(Desktop::GetCursorPosition()), Vector2i(50, 50));
}

TEST_F(ViewThread, AnUnboundedMoveKeepsEveryPixelOfAFastBurst) {
    // One xdotool call sends its moves as fast as the server takes them, and the pushes back to the anchor come later.
    // They stay on the screen even when no push is made before the end.
    const auto burst = [](int count, const std::string& move) {
        std::string moves;
        for (int index = 0; index < count; ++index)
            moves += " mousemove_relative -- " + move;
        return moves;
    };
    struct Case {
        // Each string is one run of xdotool. Moves in one string come in a burst, while separate
        // strings leave a pause for the start of a process.
        std::vector<std::string> Calls;
        std::string End;
    };
    // Each end is 50, 50 plus the sum of the steps: 180 times 1 gives 230, 60 times -2 plus 60
    // times 1 gives -10, and 40 times 1000 gives 40050.
    const Case cases[] = {
        {{burst(180, "1 0")}, "move 230 50"},
        {{burst(60, "-2 1") + burst(60, "1 -1")}, "move -10 50"},
        {std::vector<std::string>(18, burst(1, "10 0")), "move 230 50"},
        // Past what the display's 16 bits can tell.
        {std::vector<std::string>(40, burst(1, "1000 0")), "move 40050 50"},
    };
    for (const auto& [calls, end] : cases) {
        MouseAt(*View, {50, 50}, "mousedown 1");
        View->Invoke([&] { View->BeginUnboundedMouseMove(); });
        Settle();
        // Two cases end in the same line, so one left from an earlier case would pass for this
        // one's.
        Log.Clear();
        for (const std::string& call : calls)
            Xdotool(call);
        EXPECT_TRUE(Logs(end)) << calls.size() << " calls to " << end;
        Settle();
        // After the pause the last move must still be the end: a push back to the anchor may not
        // show up as a move of its own.
        EXPECT_EQ(Log.Lines("move").back(), end);

        View->Invoke([&] { View->EndUnboundedMouseMove(); });
        Xdotool("mouseup 1");
        EXPECT_EQ(View->ScreenToClient(Desktop::GetCursorPosition()), Vector2i(50, 50));
    }
}

TEST_F(ViewThread, AnUnboundedMoveGoesOnTowardsTheScreensEdge) {
    std::istringstream screen(RunPumping("xdotool getdisplaygeometry"));
    Vector2i size;
    screen >> size.x >> size.y;
    // The view's bottom right corner is the screen's.
    Main.Move(size.x - 200, size.y - 200, 400, 300);
    ASSERT_TRUE(PumpUntil([&] { return View->ClientToScreen({200, 200}) == size; }));

    // The last pixel of the view and of the screen. The pointer can go no further right or down,
    // yet 40 steps of one pixel must all count: 199 + 40 = 239.
    const Vector2i corner(199, 199);
    for (const auto& [move, end] : {std::pair{"1 0", "move 239 199"}, {"0 1", "move 199 239"}}) {
        MouseAt(*View, corner, "mousedown 1");
        View->Invoke([&] { View->BeginUnboundedMouseMove(); });
        Settle();
        for (int step = 0; step < 40; ++step)
            Xdotool(std::string("mousemove_relative -- ") + move);
        EXPECT_TRUE(Logs(end)) << move;

        View->Invoke([&] { View->EndUnboundedMouseMove(); });
        Xdotool("mouseup 1");
        EXPECT_EQ(View->ScreenToClient(Desktop::GetCursorPosition()), corner) << "put back where it was";
    }
}

TEST_F(ViewThread, AWindowThatBeginsAnUnboundedMoveTakesThePointerOver) {
    ProbeWindow& second = AddView(std::make_unique<ProbeWindow>());
    second.Move(200, 0, 200, 200);
    MouseAt(*View, {50, 50}, "mousedown 1");
    View->Invoke([&] { View->BeginUnboundedMouseMove(); });
    second.Invoke([&] { second.BeginUnboundedMouseMove(); });
    // The first window's end neither puts the pointer back nor lets it go.
    View->Invoke([&] { View->EndUnboundedMouseMove(); });
    Settle();
    Xdotool("mousemove_relative -- 300 0");
    // The second probe has no Mouse handler here, so this line comes from the first view, where
    // the button went down: 50 + 300 = 350.
    EXPECT_TRUE(Logs("move 350 50"));
    EXPECT_LE(std::abs(View->ScreenToClient(Desktop::GetCursorPosition()).x - 50), 10);

    second.Invoke([&] { second.EndUnboundedMouseMove(); });
    Xdotool("mouseup 1");
    EXPECT_EQ(View->ScreenToClient(Desktop::GetCursorPosition()), Vector2i(50, 50));
}

TEST_F(ViewThread, AWindowThatGoesDuringAnUnboundedMovePutsThePointerBackAndLetsItGo) {
    MouseAt(*View, {50, 50}, "mousedown 1");
    View->Invoke([&] { View->BeginUnboundedMouseMove(); });
    Settle();
    Xdotool("mousemove_relative -- 30 0");
    ASSERT_TRUE(Logs("move 80 50"));
    // Asked of the parent, whose client area starts at the same corner as the view. The reported
    // position is 80, but the pointer is still near 50.
    ASSERT_LE(Main.ScreenToClient(Desktop::GetCursorPosition()).x, 60) << "held";

    const WindowHandle view = *View;
    view.Destroy();
    ASSERT_TRUE(PumpUntil([&] { return !view.Exists(); }));
    Xdotool("mousemove_relative -- 300 0 mouseup 1");
    // 350 is 50 + 300: the pointer was first put back exactly on the anchor, and then followed the
    // whole step without being held.
    EXPECT_EQ(Main.ScreenToClient(Desktop::GetCursorPosition()), Vector2i(350, 50));
}

TEST_F(ViewThread, StaysLiveWhileItsMenuAndItsDialogAreOpen) {
    UserAction first("First", true), second("Second", true);
    // Posted, so that the test's thread goes on to Logs below and pumps events, which the work
    // sent to the main thread needs. The wait for "result closed" also keeps the two actions alive
    // while the menu uses them.
    View->PostInvoke([&] {
        Menu menu;
        menu.AddAction(first);
        menu.AddSeparator();
        menu.AddSubMenu("More").AddAction(second);
        // This thread gets to its own posts only once it waits for the menu.
        Later([&] {
            Desktop::RunOnMainThread([&] {
                EXPECT_TRUE(FramesGoOn());
                // The main thread waits for the view's thread, which in turn calls back into the
                // main thread. This ends only if a waiting Invoke serves the calls that come in.
                EXPECT_TRUE(View->Invoke([&] { Main.Invoke([&] { Log.Add("result sent back"); }); }));
                // The second Down passes over the separator to "More", Right opens it, and Return
                // chooses "Second".
                Xdotool("key Down Down Right Return");
            });
        });
        const UserAction* chosen = menu.TrackPopup(*View, View->ClientToScreen({5, 5}));
        Log.Add(chosen ? "result " + chosen->GetText() : "result none");

        auto dialog = std::make_unique<ProbeWindow>();
        dialog->Created = [&] {
            Later([&] {
                EXPECT_TRUE(FramesGoOn());
                Xdotool("key Escape");
            });
            // Refuses the creation if the dialog is not made on the main thread, although
            // ShowModal is called on the view's. "result closed" would then be missing.
            return Desktop::IsMainThread();
        };
        // The raw pointer is taken here because the unique_ptr is moved into ShowModal below.
        dialog->Command = [&, window = dialog.get()](int command) {
            Log.Add(Format("result command {0}", command));
            window->EndModal();
        };
        if (Window::ShowModal(std::move(dialog), *View, "Dialog", WindowFlags::CenterOnOwner, 100, 100))
            Log.Add("result closed");
    });
    EXPECT_TRUE(Logs("result closed"));
    EXPECT_THAT(Log.Lines("result"),
                ElementsAre("result sent back", "result Second", "result command 2", "result closed"));
}

TEST_F(ViewThread, SurvivesManyRoundsOfCreationAndDestruction) {
    for (int round = 0; round < 200; ++round) {
        auto probe = std::make_unique<ProbeWindow>();
        probe->Frame = [&] { Main.Invoke([] {}); };
        probe->Destroyed = [&] { Main.Invoke([&] { Log.Add("round"); }); };
        const WindowHandle view = AddView(std::move(probe));
        view.SetFocus();
        // In even rounds the view's own thread and this one both destroy the window, in either
        // order. The handle is copied into the lambda, as the local one may be gone by the time it
        // runs.
        if (round % 2 == 0)
            view.PostInvoke([view] { view.Destroy(); });
        view.Destroy();
    }
    // One line for each round: OnDestroy must come once per window, whichever thread was first.
    EXPECT_TRUE(PumpUntil([&] { return Log.Lines("round").size() == 200; }));
}

} // namespace Core::Windows
