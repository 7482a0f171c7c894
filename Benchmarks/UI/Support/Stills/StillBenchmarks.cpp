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
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace UI::Gx {

/// A still of the first look as "Save image" makes it, with the rendering settings maximized and not, whole and in
/// tiles, at the two sizes where the tiles must save half of the device memory. Each kind is measured twice at a size,
/// once after the other kind and once after itself (whole, tiles, tiles, whole), so that neither gains from what the
/// other leaves nor pays for what it undoes, and all in one run, so that the load of a shared machine weighs on them
/// alike. The software renderer shades on the processor, so the processor time of the program is the steadier figure on
/// a loaded machine, and it holds the time of the tiles; the wall-clock time is reported beside it. The still tells its
/// progress as it does to the dialog, which shows it in whole percent, and no percent may stand for more than a tenth
/// of the still.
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
        double Megabytes = 0;    ///< Beyond what the views and the scene held.
        double LongestShare = 0; ///< The longest time that one whole percent stood, against the still's time.
    };
    // With a folder for pictures, the stills go there to be compared.
    const char* const pictures = std::getenv("LUMARET_PICTURES");
    const auto render = [&](int preset, bool maximize, bool minimizeMemory) {
        const auto producer = Support::RenderProducer::Create(
            *source, view, preset, {.MinimizeMemory = minimizeMemory, .MaximizeSettings = maximize});
        const Ref<Image> image = Image::Create(producer->Width(), producer->Height(), false);
        device.AcquireCommandBuffer().Submit();
        const std::uint64_t before = device.Counters().DeviceBytes;
        device.ResetPeakDeviceBytes();
        std::vector<std::pair<int, double>> shares{{0, 0.0}}; // Whole percents, and from when they stood.
        const double processor = Benchmarks::ProcessorSeconds();
        const auto start = std::chrono::steady_clock::now();
        const auto hear = [&](float share) {
            const int percent = static_cast<int>(share * 100);
            if (percent != shares.back().first)
                shares.emplace_back(percent,
                                    std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            return true;
        };
        const double milliseconds = Benchmarks::Milliseconds([&] { producer->Render(*image, hear); });
        shares.emplace_back(101, milliseconds / 1000);
        double longest = 0;
        for (std::size_t share = 1; share < shares.size(); ++share)
            longest = std::max(longest, shares[share].second - shares[share - 1].second);
        const Still still{milliseconds / 1000, Benchmarks::ProcessorSeconds() - processor,
                          static_cast<double>(device.Counters().PeakDeviceBytes - before) / 1e6,
                          longest / (milliseconds / 1000)};
        if (pictures) {
            const std::string name = std::to_string(producer->Height()) + (maximize ? "Maximized" : "") +
                                     (minimizeMemory ? "InTiles" : "Whole");
            image->SaveFile(String::FromUtf8(std::string(pictures) + "/Still" + name + ".png"));
        }
        return still;
    };

    // The first stills bring the scene's textures and shadows to their sizes.
    render(0, true, false);
    render(0, true, true);
    Benchmarks::Report("the machine's load average before the stills", Benchmarks::LoadAverage(), "");
    std::printf("  %-11s %-9s %-9s %-23s %-23s %-9s %s\n", "size", "settings", "still", "wall-clock s (after",
                "processor s (after", "device", "longest");
    std::printf("  %-11s %-9s %-9s %-23s %-23s %-9s %s\n", "", "", "", "other, self)", "other, self)", "MB", "percent");
    const auto row = [](const char* size, const char* settings, const char* kind, const Still& afterOther,
                        const Still& afterSelf) {
        std::printf("  %-11s %-9s %-9s %9.2f %9.2f     %9.2f %9.2f     %9.1f %7.3f\n", size, settings, kind,
                    afterOther.Seconds, afterSelf.Seconds, afterOther.ProcessorSeconds, afterSelf.ProcessorSeconds,
                    std::max(afterOther.Megabytes, afterSelf.Megabytes),
                    std::max(afterOther.LongestShare, afterSelf.LongestShare));
    };
    const auto mean = [](const Still& one, const Still& other) {
        return Still{(one.Seconds + other.Seconds) / 2, (one.ProcessorSeconds + other.ProcessorSeconds) / 2,
                     std::max(one.Megabytes, other.Megabytes), std::max(one.LongestShare, other.LongestShare)};
    };
    std::vector<std::pair<std::string, std::pair<Still, Still>>> figures;
    for (const bool maximize : {true, false}) {
        const char* const settings = maximize ? "maximized" : "default";
        for (const auto& [preset, name] : {std::pair(3, "1920 x 1080"), std::pair(5, "3840 x 2160")}) {
            // The first whole still follows tiles, the first still in tiles a whole one.
            const Still wholeAfterTiles = render(preset, maximize, false);
            const Still tilesAfterWhole = render(preset, maximize, true);
            const Still tilesAfterTiles = render(preset, maximize, true);
            const Still wholeAfterWhole = render(preset, maximize, false);
            row(name, settings, "whole", wholeAfterTiles, wholeAfterWhole);
            row(name, settings, "in tiles", tilesAfterWhole, tilesAfterTiles);
            figures.emplace_back(
                std::string(" at ") + name + (maximize ? ", maximized" : ", by default"),
                std::pair(mean(wholeAfterTiles, wholeAfterWhole), mean(tilesAfterWhole, tilesAfterTiles)));
        }
    }
    for (const auto& [at, stills] : figures) {
        const auto& [whole, tiles] = stills;
        Benchmarks::AtMost("processor time of a still in tiles against a whole one" + at,
                           tiles.ProcessorSeconds / whole.ProcessorSeconds, 2);
        Benchmarks::Report("wall-clock time of a still in tiles against a whole one" + at,
                           tiles.Seconds / whole.Seconds, "x");
        Benchmarks::AtMost("device memory of a still in tiles against a whole one" + at,
                           tiles.Megabytes / whole.Megabytes, 0.5);
        Benchmarks::AtMost("longest that a percent of a whole still stood, against its time" + at, whole.LongestShare,
                           0.1);
        Benchmarks::AtMost("longest that a percent of a still in tiles stood, against its time" + at,
                           tiles.LongestShare, 0.1);
    }
    Benchmarks::Report("the machine's load average after the stills", Benchmarks::LoadAverage(), "");
}

} // namespace UI::Gx
