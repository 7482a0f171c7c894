/*
 * Measures what a frame costs the processor in a show of moving heads and boxes, and how that cost
 * grows from 200 heads to 2,000. BuildShow fills a project, and MeasureShow renders it first with
 * all heads moving and then at rest. The benchmark compares the moving frames of both sizes and
 * requires that the big show at rest redraws no shadows or light images.
 */
#include "Benchmarks/Support/Figures.h"
#include "Model/Base/Project/RenderingSettings.h"
#include "Model/Base/Scene/Cameras/Camera.h"
#include "Model/Base/Scene/Cameras/SimulatorView.h"
#include "Model/RealTime/Manager.h"
#include "Model/Services.h"
#include "Model/Wizards/Shapes/Box.h"
#include "Tests/Support/Graphics/Graphics.h"
#include "Tests/Support/Model/ProjectTest.h"
#include "Tools/Fixtures/GenericFixtures.h"
#include "UI/Gx/Bodies/CameraParameters.h"
#include "UI/Gx/Bodies/ProjectRenderer.h"
#include "UI/Gx/Frame/ViewportRenderer.h"
#include "UI/Gx/Lights/LightSources.h"
#include "UI/Support/Primitives/RenderingContext.h"

namespace UI::Gx {
namespace {

using Model::Base::WithoutUndo;
namespace Head = Tools::Fixtures::MovingHead;

// Rounded down, so that no head is split between two universes.
constexpr int HeadsPerUniverse = 512 / Head::ChannelCount;

/// Moving heads in rows, each 8 m above nine boxes.
void BuildShow(Model::Base::Project& project, int headCount) {
    // Truncated: 200 heads stand in 14 columns, 2,000 in 44, and the last row may be short.
    const int columns = static_cast<int>(std::sqrt(headCount));
    Model::Base::Universe* universe = nullptr;
    for (int index = 0; index < headCount; ++index) {
        // Both divisions are of integers. With 14 columns, index 15 is column 1 of row 1 and
        // stands at (-36, 0, -6).
        const Vector3f place(6.0f * (index % columns - columns / 2), 0, -6.0f * (index / columns));
        // Index 0 meets this condition, so the pointer is set before the first patch.
        if (index % HeadsPerUniverse == 0)
            universe = &Tests::AddUniverse(project, 1 + index / HeadsPerUniverse);
        auto head = Tools::Fixtures::CreateMovingHead(&project);
        head->Transformation.Set(Matrix4f::Translation(place + Vector3f(0, 8, 0)), WithoutUndo);
        project.Selectables.AddWithoutUndo(std::move(head))
            .Patch(index + 1, universe, index % HeadsPerUniverse * Head::ChannelCount, WithoutUndo);
        for (int cell = 0; cell < 9; ++cell) {
            auto box = std::make_unique<Model::Wizards::Box>(&project);
            // Three by three boxes, 2 m apart and centred under the head: cell 5 lies at (2, 0, 0)
            // from its place.
            box->Transformation.Set(Matrix4f::Translation(place + Vector3f(cell % 3 - 1, 0, cell / 3 - 1) * 2),
                                    WithoutUndo);
            box->Generate();
            project.Selectables.AddWithoutUndo(std::move(box));
        }
    }
}

// The best frame times of one show, and what its light sources counted by the end of the still
// frames.
struct ShowFrames {
    double Moving; ///< Milliseconds of the processor, without the driver.
    double Still;
    LightSources::Statistics StillWork;
};

// The simulation is declared before the scope that points to it, and so outlives it.
ShowFrames MeasureShow(int headCount) {
    Model::RealTime::Manager simulation;
    const Model::ServicesScope services({.RealTimeManager = &simulation});
    const Tests::Graphics graphics;
    const auto project = Model::Base::Project::Create();
    BuildShow(*project, headCount);
    // Both shows get the same fixed settings, so that their ratio reflects the number of heads.
    project->RenderingSettings->AutomaticQuality.Store(false);
    project->RenderingSettings->BeamShadowResolution.Store(128);
    auto& view = project->SimulatorViews.AddWithoutUndo(
        Model::Base::SimulatorView::CreateDefault(project.get(), 1, {0, 20, 30}, {0, 0, -20}));
    view.Type.Store(Model::Base::SimulatorView::Types::Live);

    RenderingContext context({0, 0, 160, 90});
    view.CopyViewSettings(context);
    const auto renderer = ViewportRenderer::Create(*project, graphics.Resources());
    const Ref<Texture> output = graphics.CreateTarget(160, 90);
    // The driver's share is the growth of the renderer's execution time during the call. Finish
    // comes after the measurement, so waiting for the device is not counted and no work is left
    // over for the next frame.
    const auto render = [&] {
        const auto before = graphics.Renderer().Counters().ExecutionTime;
        const double whole =
            Benchmarks::Milliseconds([&] { renderer->Render(*output, context, CameraParameters(*view.Camera)); });
        const std::chrono::duration<double, std::milli> driver = graphics.Renderer().Counters().ExecutionTime - before;
        graphics.Renderer().Finish();
        return whole - driver.count();
    };

    // Steps by 4 a frame, 128, 132 and so on, and wraps from 252 to 0.
    std::uint8_t tilt = 128;
    // Every head gets a new tilt at full dimmer. The levels must arrive before the mechanics step,
    // and the step must come before the frame that shows it.
    const auto moveAndRender = [&] {
        std::vector<std::uint8_t> levels(512);
        for (std::size_t start = 0; start < levels.size(); start += Head::ChannelCount) {
            levels[start + Head::Dimmer] = 255;
            levels[start + Head::Tilt] = tilt;
        }
        tilt += 4;
        for (Model::Base::Universe& universe : project->Universes)
            Tests::ReceiveLevels(universe, 0, levels);
        simulation.StepMechanics(true);
        return render();
    };
    // Braces evaluate from left to right: the moving frames come first, then the still ones, and
    // the statistics are read last. Another order would count the work of moving heads as work at
    // rest.
    return {Benchmarks::BestOf(4, moveAndRender), Benchmarks::BestOf(3, render),
            ProjectRenderer::Of(*project).GetLightSources().GetStatistics()};
}

} // namespace

LUMARET_BENCHMARK(renderers, FrameWithEveryHeadMoving) {
    const ShowFrames small = MeasureShow(200);
    const ShowFrames big = MeasureShow(2000);
    Benchmarks::Report("2,000 moving heads among 20,000 objects", big.Moving, "ms");
    Benchmarks::Report("the same at rest", big.Still, "ms");
    // Ten times the show would cost 10 times as much if the cost grew in proportion, so 12 leaves
    // a fifth for overhead and noise.
    Benchmarks::AtMost("against a tenth of the show", big.Moving / small.Moving, 12);
    const LightSources::Statistics& work = big.StillWork;
    Benchmarks::AtMost("shadows and images redrawn at rest", work.Shadows + work.IntensityImages + work.ApertureImages,
                       0, "");
}

} // namespace UI::Gx
