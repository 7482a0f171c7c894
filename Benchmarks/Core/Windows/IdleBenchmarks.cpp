/*
 * Measures the processor time that an open window uses while the event loop only waits for a
 * timer.
 */
#include "Benchmarks/Support/Figures.h"
#include "Core/Windows/Desktop.h"
#include "Core/Windows/Window.h"

#include <ctime>

namespace Core::Windows {
namespace {

class IdleWindow final : public Window {
public:
    /// The processor time, in milliseconds, that the program uses while it only waits.
    double Wait(std::chrono::milliseconds time) {
        // Counts processor time of all the program's threads, not elapsed time, so sleeping in the
        // loop adds nothing.
        const std::clock_t start = std::clock();
        SetTimer(0, time);
        Desktop::Run();
        return 1000.0 * static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
    }

    void OnTimer(WindowEvent&, int) override { Desktop::Quit(); }
};

} // namespace

LUMARET_BENCHMARK(toolkit, IdleWindow) {
    using namespace std::chrono_literals;
    IdleWindow* const window = Window::Create(std::make_unique<IdleWindow>(), {}, "Idle", WindowFlags::StatusBar);
    if (!window)
        return Benchmarks::AtLeast("windows opened", 0, 1, "");
    window->Show();
    // This result is dropped: it lets the work of opening and first showing the window pass before
    // the measured second.
    window->Wait(500ms);
    Benchmarks::AtMost("processor time of an idle second", window->Wait(1s), 2, "ms");
    Desktop::Close();
}

} // namespace Core::Windows
