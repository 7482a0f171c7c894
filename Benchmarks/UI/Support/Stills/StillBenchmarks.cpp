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

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace UI::Gx {

/// A still of the first look as "Save image" makes it with the rendering settings maximized, whole and in tiles, at
/// the two sizes where the tiles must save half of the device memory. Each kind is measured twice at a size, once after
/// the other kind and once after itself (whole, tiles, tiles, whole), so that neither gains from what the other leaves
/// nor pays for what it undoes, and all in one run, so that the load of a shared machine weighs on them alike. The
/// software renderer shades on the processor, so the processor time of the program is the steadier figure on a loaded
/// machine, and it holds the time of the tiles; the wall-clock time is reported beside it.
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
        double Seconds = 0;
        double ProcessorSeconds = 0;
        double Megabytes = 0; ///< Beyond what the views and the scene hold.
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
        const double processor = Benchmarks::ProcessorSeconds();
        const double milliseconds = Benchmarks::Milliseconds([&] { producer->Render(*image); });
        const Still still{milliseconds / 1000, Benchmarks::ProcessorSeconds() - processor,
                          static_cast<double>(device.Counters().PeakDeviceBytes - before) / 1e6};
        if (pictures) {
            const std::string name = std::to_string(producer->Height()) + (minimizeMemory ? "InTiles" : "Whole");
            image->SaveFile(String::FromUtf8(std::string(pictures) + "/Still" + name + ".png"));
        }
        return still;
    };

    // The first stills bring the scene's textures and shadows to their sizes.
    render(0, false);
    render(0, true);
    Benchmarks::Report("the machine's load average before the stills", Benchmarks::LoadAverage(), "");
    std::printf("  %-13s %-9s %-31s %-31s %s\n", "size", "still", "wall-clock s (after other, self)",
                "processor s (after other, self)", "device MB");
    const auto row = [](const char* size, const char* kind, const Still& afterOther, const Still& afterSelf) {
        std::printf("  %-13s %-9s %9.2f %9.2f %11s %9.2f %9.2f %11s %9.1f\n", size, kind, afterOther.Seconds,
                    afterSelf.Seconds, "", afterOther.ProcessorSeconds, afterSelf.ProcessorSeconds, "",
                    std::max(afterOther.Megabytes, afterSelf.Megabytes));
    };
    const auto mean = [](const Still& one, const Still& other) {
        return Still{(one.Seconds + other.Seconds) / 2, (one.ProcessorSeconds + other.ProcessorSeconds) / 2,
                     std::max(one.Megabytes, other.Megabytes)};
    };
    std::vector<std::pair<std::string, std::pair<Still, Still>>> figures;
    for (const auto& [preset, name] : {std::pair(3, "1920 x 1080"), std::pair(5, "3840 x 2160")}) {
        // The first whole still follows tiles, the first still in tiles a whole one.
        const Still wholeAfterTiles = render(preset, false);
        const Still tilesAfterWhole = render(preset, true);
        const Still tilesAfterTiles = render(preset, true);
        const Still wholeAfterWhole = render(preset, false);
        row(name, "whole", wholeAfterTiles, wholeAfterWhole);
        row(name, "in tiles", tilesAfterWhole, tilesAfterTiles);
        figures.emplace_back(std::string(" at ") + name,
                             std::pair(mean(wholeAfterTiles, wholeAfterWhole), mean(tilesAfterWhole, tilesAfterTiles)));
    }
    for (const auto& [at, stills] : figures) {
        const auto& [whole, tiles] = stills;
        Benchmarks::AtMost("processor time of a still in tiles against a whole one" + at,
                           tiles.ProcessorSeconds / whole.ProcessorSeconds, 2);
        Benchmarks::Report("wall-clock time of a still in tiles against a whole one" + at,
                           tiles.Seconds / whole.Seconds, "x");
        Benchmarks::AtMost("device memory of a still in tiles against a whole one" + at,
                           tiles.Megabytes / whole.Megabytes, 0.5);
    }
    Benchmarks::Report("the machine's load average after the stills", Benchmarks::LoadAverage(), "");
}

} // namespace UI::Gx
