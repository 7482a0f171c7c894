#include "Benchmarks/Support/Figures.h"
#include "Gx/Frame/ViewportRenderer.h"
#include "Model/Base/Project/Media/Snapshot.h"
#include "Model/Base/Resources/Resources.h"
#include "Model/Base/Scene/Cameras/SimulatorView.h"
#include "Model/Operations/Playback/PlaySnapshotOperation.h"
#include "Model/RealTime/Manager.h"
#include "Model/Services.h"
#include "Tests/Support/Graphics/Graphics.h"
#include "Tools/DemoShow/DemoShow.h"
#include "UI/Support/Stills/RenderProducer.h"

#include <cstdlib>
#include <string>

namespace UI::Gx {

/// A still of the first look as "Save image" makes it with the rendering settings maximized, whole and in tiles, at
/// the two sizes where the tiles must save half of the device memory. Both are measured in one run, so that the load
/// of a shared machine weighs on them alike.
LUMARET_BENCHMARK(render, StillsOfTheDemoShow) {
    Model::RealTime::Manager simulation;
    const auto resources = Model::Base::Resources::Create();
    const Model::ServicesScope services({.Resources = resources.get(), .RealTimeManager = &simulation});
    const Tests::Graphics graphics;
    const auto show = Tools::DemoShow::CreateDemoShow();
    Model::Operations::PlaySnapshotOperation(show->Snapshots.GetAt(0)->GetFrames()[0], nullptr).Run(*show);
    simulation.StepMechanics(true);
    Model::Base::SimulatorView& view = *show->SimulatorViews.GetAt(0);
    const auto source = ViewportRenderer::Create(*show, graphics.Resources());
    Renderer& device = graphics.Renderer();

    struct Still {
        double Seconds;
        double Megabytes; ///< Beyond what the views and the scene hold.
    };
    // With a folder for pictures, the stills go there to be compared.
    const char* const pictures = std::getenv("LUMARET_PICTURES");
    const auto render = [&](int preset, bool minimizeMemory) {
        const auto producer = Support::RenderProducer::Create(
            *source, view, preset, {.MinimizeMemory = minimizeMemory, .MaximizeSettings = true});
        const Ref<Image> image = Image::Create(producer->Width(), producer->Height(), false);
        device.AcquireCommandBuffer().Submit();
        const std::uint64_t before = device.Counters().DeviceBytes;
        device.ResetPeakDeviceBytes();
        const double milliseconds = Benchmarks::Milliseconds([&] { producer->Render(*image); });
        if (pictures) {
            const std::string name = std::to_string(producer->Height()) + (minimizeMemory ? "InTiles" : "Whole");
            image->SaveFile(String::FromUtf8(std::string(pictures) + "/Still" + name + ".png"));
        }
        return Still{milliseconds / 1000, static_cast<double>(device.Counters().PeakDeviceBytes - before) / 1e6};
    };

    // The first stills bring the scene's textures and shadows to their sizes.
    render(0, false);
    render(0, true);
    Benchmarks::Report("the machine's load average before the stills", Benchmarks::LoadAverage(), "");
    for (const auto& [preset, name] : {std::pair(3, "1920 x 1080"), std::pair(5, "3840 x 2160")}) {
        const Still whole = render(preset, false);
        const Still tiles = render(preset, true);
        const std::string at = std::string(" at ") + name;
        Benchmarks::Report("a whole still" + at, whole.Seconds, "s");
        Benchmarks::Report("a still in tiles" + at, tiles.Seconds, "s");
        Benchmarks::Report("device memory of a whole still" + at, whole.Megabytes, "MB");
        Benchmarks::Report("device memory of a still in tiles" + at, tiles.Megabytes, "MB");
        Benchmarks::AtMost("time of a still in tiles against a whole one" + at, tiles.Seconds / whole.Seconds, 2);
        Benchmarks::AtMost("device memory of a still in tiles against a whole one" + at,
                           tiles.Megabytes / whole.Megabytes, 0.5);
    }
    Benchmarks::Report("the machine's load average after the stills", Benchmarks::LoadAverage(), "");
}

} // namespace UI::Gx
