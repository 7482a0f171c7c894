#pragma once

#include "Core/Windows/Desktop.h"
#include "Core/Windows/WindowHandle.h"

#include <gmock/gmock.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace Core::Types {
inline void PrintTo(const Color& color, std::ostream* stream) {
    *stream << "rgb(" << +color.Red << ", " << +color.Green << ", " << +color.Blue << ")";
}
} // namespace Core::Types

namespace Core::Types::Composite {
inline void PrintTo(const Rect2i& area, std::ostream* stream) {
    *stream << area.GetWidth() << " x " << area.GetHeight() << " at " << area.Left << ", " << area.Top;
}
} // namespace Core::Types::Composite

/// Drives real windows under the test's X server. The main thread goes on handling events during all of these.
namespace Tests {

/// Opens the desktop, and afterwards destroys the windows that are left. Its folder's tests need `DISPLAY`.
class DesktopTest : public testing::Test {
protected:
    DesktopTest();
    ~DesktopTest() override;
};

/// False when `done` does not come to hold. The limit is generous, as it only ends a test that has failed.
[[nodiscard]] bool PumpUntil(const std::function<bool()>& done, std::chrono::seconds limit = std::chrono::seconds(20));

/// Lets the events that are on their way arrive. It is for showing that something does not happen.
void Settle();

/// Runs a shell command and gives what it printed.
std::string RunPumping(const std::string& command);

/// A shell command with which a user waits for the window with that title, activates it, gives it the `xdotool`
/// commands in `then`, and waits for it to go. Keys that come before a window is ready are lost, so the user tries
/// again while it stays. The command fails when the window never comes or never goes. Titles match in any case.
std::string InWindow(const std::string& title, const std::string& then);

/// Runs `asks`, which opens a dialog or menu on this thread and returns once it is answered, while the shell command
/// `answer` answers it from outside, as a user would; gives what the command printed. A question that is still open
/// long after the command ended is cancelled and fails the test, so that keys which went astray cannot stop the
/// program.
std::string WhileAnswering(const std::string& answer, const std::function<void()>& asks);

/// Sends real input, as in `Xdotool("key ctrl+q")` or `Xdotool("type '5 m'")`, and settles.
void Xdotool(const std::string& arguments);

/// Moves the mouse to a point of the window's client area, and goes on with the xdotool commands in `then`.
void MouseAt(Core::Windows::WindowHandle window, Vector2i position, const std::string& then = {});
inline void Click(Core::Windows::WindowHandle window, Vector2i position) {
    MouseAt(window, position, "click 1");
}

/// Shows a top-level window and waits until keys reach it.
void ShowAndActivate(Core::Windows::WindowHandle window);

/// Runs `call` from the next event loop, which is how a test acts while a dialog or menu is open.
void Later(std::function<void()> call);

/// The pixels that the screen shows in a window's client area.
class Screenshot {
public:
    explicit Screenshot(Core::Windows::WindowHandle window);

    Vector2i Size() const { return m_size; }
    Color At(int x, int y) const;

    /// The smallest rectangle around the pixels that `matches`; invalid when there are none.
    Core::Windows::Rect2i Find(const std::function<bool(Color)>& matches) const;

private:
    Vector2i m_size;
    std::string m_rgb;
};

/// The texts that a window held each time that a paint reached it, for as long as this lives. A text that changes
/// without a paint is not seen.
class PaintedTexts {
public:
    explicit PaintedTexts(Core::Windows::WindowHandle window);
    ~PaintedTexts();
    PaintedTexts(const PaintedTexts&) = delete;
    PaintedTexts& operator=(const PaintedTexts&) = delete;

    const std::vector<std::string>& Get() const { return m_texts; }

private:
    Core::Windows::WindowHandle m_window;
    std::vector<std::string> m_texts;
};

/// A real window manager for as long as it lives. Without one, windows have no frames and cannot be maximised.
class WindowManager {
public:
    WindowManager();
    ~WindowManager();
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

private:
    int m_process = 0;
};

} // namespace Tests
