/*
 * Measures the processor's part of frames in which every moving head tilts, and of frames at rest,
 * by taking the driver's time off the whole. LitShow holds the show and a small view of it; each
 * move sends new levels to the universes, steps the mechanics and then renders, and only the
 * render is timed. The benchmarks check that frames at rest redraw no shadows or images, and
 * compare the cost of 200 heads with that of 2,000.
 */
#include "Benchmarks/Support/Figures.h"
#include "Gx/Bodies/CameraParameters.h"
#include "Gx/Bodies/ProjectRenderer.h"
#include "Gx/Frame/ViewportRenderer.h"
#include "Gx/Lights/LightSources.h"
#include "Model/Base/Project/RenderingSettings.h"
#include "Model/Base/Scene/Cameras/Camera.h"
#include "Model/Base/Scene/Cameras/SimulatorView.h"
#include "Model/RealTime/Manager.h"
#include "Model/Services.h"
#include "Model/Wizards/Shapes/Box.h"
#include "Primitives/RenderingContext.h"
#include "Tests/Support/Graphics/Graphics.h"
#include "Tests/Support/Model/ProjectTest.h"
#include "Tools/Fixtures/GenericFixtures.h"

namespace UI::Gx {
namespace {

using Model::Base::WithoutUndo;
namespace Head = Tools::Fixtures::MovingHead;

// Rounded down, so that no head's channels run over the end of a universe.
constexpr int HeadsPerUniverse = 512 / Head::ChannelCount;

/// Moving heads in rows, each 8 m above nine boxes.
void BuildShow(Model::Base::Project& project, int headCount) {
    // Makes the ground plan about square: 2,000 heads give 44 columns. Head 100 is then in column
    // 12 of row 2, at x = 6 x (12 - 22) = -60, z = -12.
    const int columns = static_cast<int>(std::sqrt(headCount));
    Model::Base::Universe* universe = nullptr;
    for (int index = 0; index < headCount; ++index) {
        const Vector3f place(6.0f * (index % columns - columns / 2), 0, -6.0f * (index / columns));
        // True for head 0 as well, so the universe is set before the first patch. The numbers
        // start at 1.
        if (index % HeadsPerUniverse == 0)
            universe = &Tests::AddUniverse(project, 1 + index / HeadsPerUniverse);
        auto head = Tools::Fixtures::CreateMovingHead(&project);
        head->Transformation.Set(Matrix4f::Translation(place + Vector3f(0, 8, 0)), WithoutUndo);
        project.Selectables.AddWithoutUndo(std::move(head))
            .Patch(index + 1, universe, index % HeadsPerUniverse * Head::ChannelCount, WithoutUndo);
        for (int cell = 0; cell < 9; ++cell) {
            auto box = std::make_unique<Model::Wizards::Box>(&project);
            // Offsets of -2, 0 and 2 each way. With heads 6 m apart, the boxes of neighbours
            // continue the same grid of 2 m.
            box->Transformation.Set(Matrix4f::Translation(place + Vector3f(cell % 3 - 1, 0, cell / 3 - 1) * 2),
                                    WithoutUndo);
            box->Generate();
            project.Selectables.AddWithoutUndo(std::move(box));
        }
    }
}

/// The show in a view of 160 x 90 pixels, at full quality with small shadow maps.
class LitShow {
public:
    explicit LitShow(int headCount) {
        BuildShow(*m_project, headCount);
        // Keeps the shaded size the same in every frame, however long a frame takes.
        m_project->RenderingSettings->AutomaticQuality.Store(false);
        m_project->RenderingSettings->BeamShadowResolution.Store(128);
        m_view = &m_project->SimulatorViews.AddWithoutUndo(
            Model::Base::SimulatorView::CreateDefault(m_project.get(), 1, {0, 20, 30}, {0, 0, -20}));
        m_view->Type.Store(Model::Base::SimulatorView::Types::Live);
        m_view->CopyViewSettings(m_context);
        m_renderer = ViewportRenderer::Create(*m_project, m_graphics.Resources());
    }

    /// Milliseconds of the processor for a frame, without the driver.
    template <typename Clock>
    double Render(Clock clock) {
        // Copied before the frame, so that the difference below is the execution time of this
        // frame alone. If the whole takes 12 ms and 5 of them are execution, the result is 7.
        const auto before = m_graphics.Renderer().Counters().ExecutionTime;
        // The clock has to run the work exactly once and answer in milliseconds, or taking off the
        // driver's time makes no sense.
        const double whole =
            clock([&] { m_renderer->Render(*m_output, m_context, CameraParameters(*m_view->Camera)); });
        const std::chrono::duration<double, std::milli> driver =
            m_graphics.Renderer().Counters().ExecutionTime - before;
        // Outside the timed work: it waits for the device, so that this frame's work does not run
        // on into the next one.
        m_graphics.Renderer().Finish();
        return whole - driver.count();
    }

    double Render() {
        return Render([](auto&& work) { return Benchmarks::Milliseconds(work); });
    }

    /// Every head tilts a little further, and the frame that shows it.
    template <typename Clock>
    double MoveAndRender(Clock clock) {
        std::vector<std::uint8_t> levels(512);
        for (std::size_t start = 0; start < levels.size(); start += Head::ChannelCount) {
            levels[start + Head::Dimmer] = 255;
            levels[start + Head::Tilt] = m_tilt;
        }
        // A byte that wraps: from 128 it reaches 0 after 32 moves. The value still differs from
        // the one before, so the heads have to move in every call.
        m_tilt += 4;
        for (Model::Base::Universe& universe : m_project->Universes)
            Tests::ReceiveLevels(universe, 0, levels);
        // Comes after the levels and before the render, so that the frame shows the new tilt. The
        // simulation is never started, so nothing moves between calls.
        m_simulation.StepMechanics(true);
        return Render(clock);
    }

    double MoveAndRender() {
        return MoveAndRender([](auto&& work) { return Benchmarks::Milliseconds(work); });
    }

    const LightSources::Statistics& Work() const {
        return ProjectRenderer::Of(*m_project).GetLightSources().GetStatistics();
    }

private:
    // The order of the members matters: the services refer to the simulation, and the renderer and
    // the output use the graphics. Each is created after what it needs and destroyed before it.
    Model::RealTime::Manager m_simulation;
    Model::ServicesScope m_services{{.RealTimeManager = &m_simulation}};
    Tests::Graphics m_graphics;
    std::unique_ptr<Model::Base::Project> m_project = Model::Base::Project::Create();
    // Points to the view that the project's list owns.
    Model::Base::SimulatorView* m_view = nullptr;
    RenderingContext m_context{{0, 0, 160, 90}};
    std::unique_ptr<ViewportRenderer> m_renderer;
    Ref<Texture> m_output = m_graphics.CreateTarget(160, 90);
    std::uint8_t m_tilt = 128;
};

} // namespace

LUMARET_BENCHMARK(renderers, FrameWithEveryHeadMoving) {
    // Each head brings nine boxes, which makes 2,000 + 18,000 objects.
    LitShow big(2000);
    Benchmarks::Report("2,000 moving heads among 20,000 objects",
                       Benchmarks::BestOf(4, [&] { return big.MoveAndRender(); }), "ms");
    Benchmarks::Report("the same at rest", Benchmarks::BestOf(3, [&] { return big.Render(); }), "ms");
    // Read after the frames at rest; after a move, the heads' shadows would have been redrawn.
    const LightSources::Statistics& work = big.Work();
    Benchmarks::AtMost("shadows and images redrawn at rest", work.Shadows + work.IntensityImages + work.ApertureImages,
                       0, "");
}

// Timed only: under callgrind the software renderer's threads take turns, and a frame of the big show takes minutes.
LUMARET_BENCHMARK(renderers, FrameWithEveryHeadMovingGrowth) {
    const auto prepare = [](int count) {
        // The show is built here, outside the timing, and shared by the repeated runs, each of
        // which tilts the heads further.
        return [show = std::make_shared<LitShow>(count)] {
            return show->MoveAndRender([](auto&& work) { return Benchmarks::FromColdCaches(work); });
        };
    };
    Benchmarks::Growth("a frame with every head moving, the processor's part", {200, 2000, "head", "heads"}, prepare,
                       12, 4);
}

} // namespace UI::Gx
