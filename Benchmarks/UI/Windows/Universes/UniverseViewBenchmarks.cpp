#include "Benchmarks/Support/Figures.h"
#include "Core/Windows/Desktop.h"
#include "Model/Base/Project/Project.h"
#include "Model/Base/Project/Universe.h"
#include "Tests/Support/Graphics/DesktopDevice.h"
#include "UI/Windows/Universes/UniverseView.h"

#include <thread>

namespace UI::Windows {
namespace {

using namespace std::chrono_literals;
using Model::Base::Universe;

class PreviewHost final : public Core::Windows::Window {
public:
    void Wait(std::chrono::milliseconds time) {
        SetTimer(0, time);
        Core::Windows::Desktop::Run();
    }

    void OnTimer(Core::Windows::WindowEvent&, int) override { Core::Windows::Desktop::Quit(); }
};

void SendLevelsUntilStopped(std::stop_token stop, const std::vector<Universe*>& universes) {
    Universe::Levels levels;
    for (std::uint8_t level = 0; !stop.stop_requested(); ++level) {
        levels.fill(level);
        for (Universe* universe : universes) {
            universe->SetLiveLevels(0, levels);
            universe->UpdateLevels(/*fromLive=*/true);
        }
        std::this_thread::sleep_for(1000ms / 44);
    }
}

} // namespace

LUMARET_BENCHMARK(panes, UniverseViewUnderLiveInput) {
    auto* const host = Core::Windows::Window::Create(std::make_unique<PreviewHost>(), {}, "", {}, 0, 0, 560, 400);
    if (!host)
        return Benchmarks::AtLeast("windows opened", 0, 1, "");

    const Tests::DesktopDevice device;
    const auto project = Model::Base::Project::Create();
    std::vector<Universe*> universes;
    while (universes.size() < 64)
        universes.push_back(&project->Universes.AddWithoutUndo(std::make_unique<Universe>(project.get())));

    auto* const frame = Core::Windows::Controls::ScrollWindow::Create(*host, /*horizontal=*/false);
    frame->Move(host->GetClientArea());
    UniverseView* const view = UniverseView::Create(*frame, *device.Resources, *project);
    view->SetUniverse(universes.front());
    host->Show();

    const std::jthread console(SendLevelsUntilStopped, universes);
    const auto drawCallsIn = [&](std::chrono::milliseconds time) {
        const std::uint64_t before = device.Renderer->Counters().DrawCalls;
        host->Wait(time);
        return static_cast<double>(device.Renderer->Counters().DrawCalls - before);
    };
    drawCallsIn(500ms);

    // A repaint is one draw call for each of the two fonts. One more repaint may fall on the edge of the time.
    constexpr double Seconds = 2;
    // The view repaints on its timer of 100 ms whenever levels have changed, so a view that shows the input repaints
    // nearly ten times a second, and at least half as often on a loaded machine.
    const double repaints = (drawCallsIn(2s) / 2 - 1) / Seconds;
    Benchmarks::AtMost("repaints a second, with 64 universes at 44 Hz", repaints, 10, "");
    Benchmarks::AtLeast("repaints a second, with 64 universes at 44 Hz, from below", repaints, 5, "");
    Core::Windows::Desktop::Close();
}

} // namespace UI::Windows
