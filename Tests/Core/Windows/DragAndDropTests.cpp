/*
 * Drags from a view on its own thread to windows on the main thread and checks the calls that both
 * sides get. DragOverTarget presses the button in the source and moves over the target, a test may
 * then move elsewhere, and Release lets go and returns the log. Source and targets write to the
 * same log, so its lines show the order across both threads.
 */
#include "Tests/Core/Windows/Fixtures.h"

#include <csignal>
#include <spawn.h>
#include <sys/wait.h>

namespace Core::Windows {

// Logs each call with its position and gives the same answer to every query. The log is only
// referred to and has to outlive the window.
class DropTarget final : public Window {
public:
    DropTarget(WindowLog& log, DropEffect answer) : m_log(log), m_answer(answer) {}

    DropEffect DragQuery(DragAndDrop& drag, Vector2i at) override {
        // The four letters of Sels, from the highest byte down: 0x53, 0x65, 0x6C, 0x73.
        EXPECT_EQ(drag.GetKind(), 0x53656C73);
        m_log.Add(Format("query {0} {1}", at.x, at.y));
        return m_answer;
    }
    void Drop(DragAndDrop&, Vector2i at) override { m_log.Add(Format("drop {0} {1}", at.x, at.y)); }
    void DragLeave() override { m_log.Add("leave"); }

private:
    WindowLog& m_log;
    DropEffect m_answer;
};

class Drag : public ToolkitTest, public DragAndDrop::DropHandler {
protected:
    /// Starts a drag in a view, and moves it over a main-thread window that gives `answer`.
    void DragOverTarget(DropEffect answer) {
        auto probe = std::make_unique<ProbeWindow>();
        probe->Mouse = [this, source = probe.get()](MouseKind kind, auto...) {
            // The drag takes over the mouse, so the source must not see the button go up.
            if (kind == MouseKind::LeftUp)
                Log.Add("the release got through");
            if (kind != MouseKind::LeftDown)
                return;
            EXPECT_TRUE(source->StartDrag(std::make_unique<DragAndDrop>(DragAndDrop::MakeKind("Sels"), this)));
            // Refused, because the first drag is still under way.
            EXPECT_FALSE(source->StartDrag(std::make_unique<DragAndDrop>(0)));
        };
        Source = AddView(std::move(probe));
        // Placed at x = 250, clear of the view, which ends at 200.
        Target = *Window::Create(std::make_unique<DropTarget>(Log, answer), Main, {},
                                 WindowFlags::Child | WindowFlags::Borderless, 250, 0, 100, 100);
        ShowAndActivate(Main);
        MouseAt(Source, {10, 10}, "mousedown 1");
        MouseAt(Target, {1, 2});
        EXPECT_TRUE(Logs("query"));
        MouseAt(Target, {3, 4});
    }

    std::vector<std::string> Release() {
        Xdotool("mouseup 1");
        // Both sides have to be done before the log is read, since they finish on different
        // threads.
        EXPECT_TRUE(Logs("ended") && Logs("leave"));
        return Log.Lines();
    }

    void OnDropped(DragAndDrop&) override { Log.Add("dropped"); }
    void OnDragEnded(DragAndDrop&) override { Log.Add("ended"); }

    WindowHandle Source;
    WindowHandle Target;
};

TEST_F(Drag, ATargetWhoseAnswerDependsOnThePositionIsAskedOnEveryMove) {
    DragOverTarget(DropEffect::AcceptedHere);
    // After AcceptedHere the second move is asked about as well. A drop also gives the target the
    // focus and still ends with a leave.
    EXPECT_THAT(Release(), ElementsAre("query 1 2", "query 3 4", "drop 3 4", "dropped", "ended", "leave"));
    EXPECT_TRUE(Target.HasFocus());
}

TEST_F(Drag, ATargetThatRefusesIsAskedOnceAndGetsNoDrop) {
    DragOverTarget(DropEffect::Refused);
    EXPECT_THAT(Release(), ElementsAre("query 1 2", "ended", "leave"));
}

TEST_F(Drag, MovingToAnotherTargetLeavesTheFirst) {
    DragOverTarget(DropEffect::Accepted);
    const WindowHandle next = *Window::Create(std::make_unique<DropTarget>(Log, DropEffect::Accepted), Main, {},
                                              WindowFlags::Child | WindowFlags::Borderless, 250, 150, 100, 100);
    MouseAt(next, {7, 8});
    EXPECT_TRUE(Logs("query 7 8"));
    // No query for 3 4 here: a plain Accepted holds for as long as the mouse stays in the window.
    EXPECT_THAT(Release(), ElementsAre("query 1 2", "leave", "query 7 8", "drop 7 8", "dropped", "ended", "leave"));
    EXPECT_TRUE(next.HasFocus());
}

/// A window of a program of its own, on the right of the screen, for as long as it lives.
class OtherProgram {
public:
    OtherProgram() {
        // Arrays and not literals, because the arguments are passed as pointers to char that is
        // not const.
        char program[] = "xmessage", option[] = "-geometry", geometry[] = "300x200+1000+300", text[] = "Other";
        char* const arguments[] = {program, option, geometry, text, nullptr};
        EXPECT_EQ(posix_spawnp(&m_id, program, nullptr, nullptr, arguments, environ), 0);
        // Waits until the window is visible; the drag would otherwise find nothing there.
        Xdotool("search --sync --onlyvisible --class Xmessage");
    }
    ~OtherProgram() {
        kill(m_id, SIGTERM);
        // Collects the process after the signal, so that none is left behind.
        waitpid(m_id, nullptr, 0);
    }
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;

private:
    pid_t m_id = 0;
};

TEST_F(Drag, LeavingTheProgramsWindowsLeavesTheTargetAndComingBackAsksAgain) {
    const OtherProgram other;
    // Over no window at all, and over the other program's window.
    for (const char* away : {"mousemove 900 900", "mousemove 1100 400"}) {
        // DragOverTarget and Release look for words in the log, and those of the round before
        // would satisfy them at once.
        Log.Clear();
        DragOverTarget(DropEffect::Accepted);
        Xdotool(away);
        EXPECT_TRUE(Logs("leave")) << away;
        MouseAt(Target, {5, 6});
        EXPECT_THAT(Release(), ElementsAre("query 1 2", "leave", "query 5 6", "drop 5 6", "dropped", "ended", "leave"))
            << away;
        // The next round creates both windows anew in the same places.
        Source.Destroy();
        Target.Destroy();
    }
}

TEST_F(Drag, ALostGrabEndsItAsRefused) {
    DragOverTarget(DropEffect::Accepted);
    // Takes the mouse away from the drag, which then ends without a drop or a dropped.
    Main.GrabMouse();
    EXPECT_TRUE(Logs("leave"));
    EXPECT_THAT(Log.Lines(), ElementsAre("query 1 2", "ended", "leave"));
    // The log already has what this waits for; it is called to let go of the button.
    Release();
}

} // namespace Core::Windows
