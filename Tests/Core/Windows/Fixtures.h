#pragma once

#include "Tests/Support/Desktop/DesktopTest.h"
#include "Tests/Support/Desktop/ProbeWindow.h"

namespace Core::Windows {

using namespace Tests;
using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr Rect2i Area(int x, int y, int width, int height) {
    return Rect2i::FromSize({x, y}, {width, height});
}

/// Whether `bounds` leave at least `room` pixels on every side within `work`, for the frame of a window.
constexpr bool LiesWithItsFrameIn(const Rect2i& bounds, const Rect2i& work, int room = 1) {
    return bounds.Left - room >= work.Left && bounds.Top - room >= work.Top && bounds.Right + room <= work.Right &&
           bounds.Bottom + room <= work.Bottom;
}

/// A main window, and a thread for views inside it.
class ToolkitTest : public DesktopTest {
protected:
    ~ToolkitTest() override { Desktop::Close(); }

    /// Puts the window on the view thread, over the left half of the main window.
    template <typename Type>
    Type& AddView(std::unique_ptr<Type> window) {
        Type& view = *Window::CreateOnWindowThread(std::move(window), *Views, Main, {}, WindowFlags::Child);
        view.Move(0, 0, 200, 200);
        return view;
    }

    bool Logs(std::string_view part) {
        return PumpUntil([&] { return Log.Has(part); });
    }

    WindowLog Log;
    std::unique_ptr<WindowThread> Views = WindowThread::Create("Views");
    ProbeWindow& Main = ProbeWindow::TopLevel(Area(100, 100, 400, 300));
};

} // namespace Core::Windows
