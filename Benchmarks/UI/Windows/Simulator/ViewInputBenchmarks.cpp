/*
 * Measures how far a live view lags behind the mouse when its frames are slow. The view runs on a
 * window thread of its own, while this thread sends the input and watches the draw counter and the
 * camera. It first takes the mean time of a frame, then sends a whole drag and expresses the delay
 * between the last move and a frame that shows it in such frames.
 */
#include "Benchmarks/Support/Figures.h"
#include "Core/Windows/OpenGL/Adapter.h"
#include "Gx/Device/OpenGLRenderer.h"
#include "Gx/Device/RenderResources.h"
#include "Model/Base/Project/Project.h"
#include "Model/Base/Scene/Cameras/Camera.h"
#include "Model/Base/Scene/Cameras/SimulatorView.h"
#include "Model/RealTime/Manager.h"
#include "Model/Services.h"
#include "Model/Wizards/Shapes/Box.h"
#include "Services/Configuration.h"
#include "Services/UserActionSet.h"
#include "Tests/Support/Desktop/DesktopTest.h"
#include "Tests/Support/Desktop/ProbeWindow.h"
#include "UI/Support/Coordination/ProjectCoordinator.h"
#include "UI/Windows/Simulator/SimulatorView.h"

#include <chrono>

namespace UI::Windows {

using namespace Model::Base;

// A live view of many boxes draws slowly with a software renderer. A middle drag of 180 pixels, sent as fast as the
// desktop takes it, orbits the camera from (0, 0, 20) to (-20, 0, 0).
LUMARET_BENCHMARK(view, MouseMovesBehindSlowFrames) {
    using Clock = std::chrono::steady_clock;
    // Reports 0 where 1 is required, so that a run without a desktop does not pass for a measured
    // one.
    if (!Core::Windows::Desktop::Open())
        return Benchmarks::AtLeast("desktops opened", 0, 1, "");

    Model::RealTime::Manager realTime;
    const Model::ServicesScope services{{.RealTimeManager = &realTime}};
    Gx::OpenGLRenderer renderer{Core::Windows::OpenGL::Adapter::Create()};
    if (!renderer.Setup())
        return Benchmarks::AtLeast("renderers set up", 0, 1, "");
    const auto resources = Gx::RenderResources::Create(renderer);
    const auto project = Project::Create();
    for (int index = 0; index < 400; ++index) {
        auto box = std::make_unique<Model::Wizards::Box>(project.get());
        // A grid of 20 by 20 around the origin. The minus binds before the remainder, so the depth
        // runs from 0 to -6: index 10 lies at (0.5, -9.5, -3).
        box->Transformation.Store(Matrix4f::Translation(index % 20 - 9.5f, index / 20 - 9.5f, -index % 7));
        box->Generate();
        project->Selectables.AddWithoutUndo(std::move(box));
    }
    auto& node = project->SimulatorViews.AddWithoutUndo(
        Model::Base::SimulatorView::CreateDefault(project.get(), 1, {0, 0, 20}, {}));
    node.Type.Set(Model::Base::SimulatorView::Types::Live, WithoutUndo);

    const Application::Configuration configuration;
    Application::UserActionSet actions;
    Support::ProjectCoordinator coordinator;
    const auto thread = Core::WindowThread::Create("Views");
    const Core::Windows::WindowHandle frame =
        Tests::ProbeWindow::TopLevel(Core::Windows::Rect2i::FromSize({}, {800, 600}));
    SimulatorView* const view = SimulatorView::Create(frame, *thread, {*resources, configuration, actions, coordinator},
                                                      node, SimulatorView::InteractionLevels::Presentation);
    view->WindowHandle::Move(0, 0, 800, 600);
    Tests::ShowAndActivate(frame);

    // The view draws on its own thread, so the counter is read through its Invoke and not directly
    // from here.
    const auto drawCount = [&] {
        std::uint64_t count = 0;
        view->Invoke([&] { count = renderer.Counters().DrawCalls; });
        return count;
    };
    // Any change of the draw count stands for a new frame. The result is dropped, so a wait that
    // gives up does not end the benchmark.
    const auto awaitFrame = [&] {
        const std::uint64_t before = drawCount();
        std::ignore = Tests::PumpUntil([&] { return drawCount() != before; });
    };
    // The guard keeps the view's thread from changing the camera during the read.
    const auto eye = [&] {
        const ReadGuard guard(*project);
        return node.Camera->GetPosition();
    };

    // The first frame may include set-up work, so it passes before the timing starts.
    awaitFrame();
    constexpr int MeasuredFrames = 10;
    const double frameTime = Benchmarks::Milliseconds([&] {
                                 for (int frameIndex = 0; frameIndex < MeasuredFrames; ++frameIndex)
                                     awaitFrame();
                             }) /
                             MeasuredFrames;
    Benchmarks::Report("a frame", frameTime, "ms");

    Tests::MouseAt(frame, {400, 300}, "mousedown 2");
    // All moves go into one command, so no process has to start between them.
    std::string moves;
    for (int pixel = 0; pixel < 180; ++pixel)
        moves += " mousemove_relative 1 0";
    const Clock::time_point start = Clock::now();
    Tests::RunPumping("xdotool" + moves);
    // The delay counts from here, after the last move was sent.
    const Clock::time_point sent = Clock::now();
    // The orbit is computed in floating point, hence the tolerance. The camera arrives before the
    // picture does, so one more frame is awaited before the time is taken.
    const bool arrived = Tests::PumpUntil([&] { return (eye() - Vector3f(-20, 0, 0)).Length() < 0.01f; });
    awaitFrame();
    const Clock::time_point shown = Clock::now();
    Tests::Xdotool("mouseup 2");

    // With frames of 50 ms, an end 80 ms after the last move gives 1.6.
    const auto frames = [&](Clock::time_point end) {
        return std::chrono::duration<double, std::milli>(end - sent).count() / frameTime;
    };
    // Without this figure, a drag that never arrived would show only as a long delay.
    Benchmarks::AtLeast("drags that reached their end", arrived ? 1 : 0, 1, "");
    Benchmarks::Report("sending the 180 moves", std::chrono::duration<double, std::milli>(sent - start).count(), "ms");
    Benchmarks::AtMost("frames from the last move to a frame that shows it", frames(shown), 2, "");

    // The frame goes while the thread of the view inside it still runs, and the desktop closes
    // last.
    frame.Destroy();
    thread->Stop();
    Core::Windows::Desktop::Close();
}

} // namespace UI::Windows
