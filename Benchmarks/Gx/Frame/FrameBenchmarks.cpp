/*
 * Measures whole frames of the viewport renderer, for the demo show and for 20,000 bodies, and the
 * deferred lighting pass alone. The steady cases warm up first, then time frames and compare the
 * renderer's counters around one more, to show that nothing is created or compiled again. The demo
 * show's first look instead plays in real time, with automatic quality on and then off. Each case
 * builds its own graphics and scene; where a simulation is used, it is declared first, because the
 * services refer to it until the end.
 */
#include "Benchmarks/Support/Figures.h"
#include "Gx/Frame/Passes/LitFrame.h"
#include "Gx/Frame/ViewportRenderer.h"
#include "Gx/Lights/Beams/BeamGeometry.h"
#include "Gx/Lights/Culling/LightCullingSet.h"
#include "Model/Base/Project/Media/Snapshot.h"
#include "Model/Base/Project/RenderingSettings.h"
#include "Model/Base/Project/Universe.h"
#include "Model/Base/Scene/Cameras/Camera.h"
#include "Model/Base/Scene/Cameras/SimulatorView.h"
#include "Model/Operations/Playback/PlaySnapshotOperation.h"
#include "Model/Operations/Playback/PlaySnapshotOperationContext.h"
#include "Model/RealTime/Manager.h"
#include "Model/Services.h"
#include "Model/Wizards/Shapes/Box.h"
#include "Primitives/Projections.h"
#include "Tests/Support/Graphics/Graphics.h"
#include "Tools/DemoShow/DemoShow.h"

#include <ctime>
#include <numeric>
#include <sched.h>

namespace UI::Gx {
namespace {

constexpr PixelRectangle Screen{0, 0, 960, 540};

/// The processors that this program may run on.
double UsableProcessors() {
    cpu_set_t processors;
    // Gives 0 if the call fails. The mask tells which processors are allowed, not whether a quota
    // limits the time on them.
    return sched_getaffinity(0, sizeof processors, &processors) == 0 ? CPU_COUNT(&processors) : 0;
}

template <typename Work>
double TimeOnDevice(Renderer& renderer, Work work) {
    // Finish belongs to the timed work; without it, only handing the work to the device would be
    // measured.
    const auto finished = [&] {
        work();
        renderer.Finish();
    };
    // One untimed run first, so that work done only once, such as creating objects, stays out of
    // the figure.
    finished();
    return Benchmarks::BestOf(5, [&] { return Benchmarks::Milliseconds(finished); });
}

// The time of a frame, and the counters just before and after one further frame. The benchmarks
// use the differences, since the counters also hold the warm-up frames.
struct SteadyFrame {
    double Milliseconds;
    RenderCounters Before;
    RenderCounters After;
};

// Renders the project's first view, which must exist, seven times: once untimed, five times for
// the best time and once between the two readings of the counters.
SteadyFrame MeasureFirstView(const Tests::Graphics& graphics, Model::Base::Project& project) {
    const Model::Base::SimulatorView& view = *project.SimulatorViews.GetAt(0);
    // With automatic quality on, the size that is shaded could change between frames, and neither
    // time nor counters would be steady.
    project.RenderingSettings->AutomaticQuality.Store(false);
    RenderingContext context(Screen);
    view.CopyViewSettings(context);
    const auto renderer = ViewportRenderer::Create(project, graphics.Resources());
    const Ref<Texture> output = graphics.CreateTarget(Screen.Width, Screen.Height);
    const auto render = [&] { renderer->Render(*output, context, CameraParameters(*view.Camera)); };

    const double milliseconds = TimeOnDevice(graphics.Renderer(), render);
    // Copied before the last render, so that the difference covers that one frame.
    const RenderCounters before = graphics.Renderer().Counters();
    render();
    return {milliseconds, before, graphics.Renderer().Counters()};
}

/// Four degrees wide, along -z.
BeamLightRecord MakeNarrowBeam(const Vector3f& lens) {
    const BeamGeometry beam(
        {.Origin = lens, .Direction = {0, 0, -1}, .Up = {0, 1, 0}, .Angle = 4, .ApertureExtent = 0.1f});
    // The view comes first in the product, as for row vectors. The clip planes are taken from this
    // product without the texture bias, which belongs only to the texture matrix.
    const Matrix4f viewProjection = beam.View * beam.Projection;
    return {.Candela = {1000, 1000, 1000},
            .IsLit = true,
            .Apex = beam.Cone.Apex,
            .ConeAngle = 0.07f,
            .LensCenter = beam.LensCenter,
            .Length = beam.Length,
            .Direction = beam.Cone.Direction,
            .ViewProjection = viewProjection,
            .TextureMatrix = viewProjection * BeamGeometry::TextureBias(),
            .Planes = viewProjection.GetClipPlanes(),
            .ApertureCount = 1};
}

} // namespace

LUMARET_BENCHMARK(render, SteadyFrameOfTheDemoShow) {
    Model::RealTime::Manager simulation;
    const Model::ServicesScope services({.RealTimeManager = &simulation});
    const Tests::Graphics graphics;
    const auto show = Tools::DemoShow::CreateDemoShow();
    for (Model::Base::Universe& universe : show->Universes)
        universe.UpdateLevels();
    // The simulation is stepped once and never started, so every measured frame shows the same
    // levels and head positions. The universes' levels are updated before it, so that the step can
    // use them.
    simulation.StepMechanics(true);

    const auto [milliseconds, before, after] = MeasureFirstView(graphics, *show);
    Benchmarks::Report("a frame at 960 x 540", milliseconds, "ms");
    Benchmarks::AtMost("objects created", after.ObjectsCreated - before.ObjectsCreated, 0, "");
    Benchmarks::AtMost("shaders compiled", after.ShadersCompiled - before.ShadersCompiled, 0, "");
    Benchmarks::AtMost("read-backs", after.ReadBacks - before.ReadBacks, 0, "");
}

/// As the program shows it at the start: the first look plays, the heads move on their own thread, and the quality
/// adapts to the time between frames.
LUMARET_BENCHMARK(render, FirstLookOfTheDemoShow) {
    constexpr PixelRectangle Window{0, 0, 1024, 768};
    constexpr int SettlingFrames = 40;
    constexpr int MeasuredFrames = 40;

    Model::RealTime::Manager simulation;
    const Model::ServicesScope services({.RealTimeManager = &simulation});
    const Tests::Graphics graphics;
    const auto show = Tools::DemoShow::CreateDemoShow();
    // Starts the simulation's own thread, so its processor time counts in the figures below.
    simulation.Start();

    const Model::Base::SimulatorView& view = *show->SimulatorViews.GetAt(0);
    const Model::Base::Snapshot& look = *show->Snapshots.GetAt(0);
    Model::Operations::PlaySnapshotOperationContext playback;
    const auto start = std::chrono::steady_clock::now();
    // Picks the look's frame by the elapsed time and starts again at the end. With 50 frames and a
    // Duration of 2,000 ms, 3,000 ms give 3,000 x 50 / 2,000 = 75, and 75 % 50 is frame 25. The
    // look needs at least one frame and a Duration other than 0, or a division by zero follows.
    const auto playLook = [&] {
        const auto milliseconds =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
        const std::span frames = look.GetFrames();
        // Multiplies before dividing; the other way round, whole numbers would give 0 throughout
        // the first round.
        const auto index = static_cast<std::size_t>(milliseconds.count()) * frames.size() / look.Duration;
        Model::Operations::PlaySnapshotOperation(frames[index % frames.size()], &playback).Run(*show);
    };

    // One context serves all frames, so that the quality factor can settle from frame to frame.
    RenderingContext context(Window);
    view.CopyViewSettings(context);
    const auto renderer = ViewportRenderer::Create(*show, graphics.Resources());
    const Ref<Texture> output = graphics.CreateTarget(Window.Width, Window.Height);
    const auto frame = [&] {
        playLook();
        renderer->Render(*output, context, CameraParameters(*view.Camera));
        graphics.Renderer().Finish();
    };

    // On a machine that others share, the processor time tells what the frames would take on cores of their own.
    const auto measure = [&](int settlingFrames, int measuredFrames) {
        for (int settling = 0; settling < settlingFrames; ++settling)
            frame();
        // Read after the settling frames, so that both results cover the measured ones alone.
        const std::clock_t processorStart = std::clock();
        const double milliseconds = Benchmarks::Milliseconds([&] {
            for (int measured = 0; measured < measuredFrames; ++measured)
                frame();
        });
        // Frames a second, then processor time a frame. If 40 frames take 4 s and use 8 s of
        // processor time, that is 10 per s and 200 ms. The second can exceed the elapsed time of a
        // frame, because it adds up all threads.
        return std::pair(1000 * measuredFrames / milliseconds,
                         1000.0 * static_cast<double>(std::clock() - processorStart) / CLOCKS_PER_SEC / measuredFrames);
    };

    // Taken before the frames, whose own threads raise the later reading.
    const double loadBefore = Benchmarks::LoadAverage();
    const auto [framesASecond, processorMilliseconds] = measure(SettlingFrames, MeasuredFrames);
    const double loadAfter = Benchmarks::LoadAverage();
    // Works out the shaded size from the quality factor that the measured frames left behind, so
    // it has to come before automatic quality is turned off.
    const Vector2i shaded =
        ViewportRenderer::GetRenderSize(*output, CameraParameters(*view.Camera), context.QualityFactor);
    Benchmarks::Report("processors that the frames may use", UsableProcessors(), "");
    Benchmarks::Report("the machine's load average before the frames", loadBefore, "");
    Benchmarks::Report("the machine's load average after them", loadAfter, "");
    Benchmarks::Report("the quality that automatic quality settles at", context.QualityFactor, "");
    Benchmarks::Report("the height that it shades, against the output's", static_cast<double>(shaded.y) / Window.Height,
                       "");
    Benchmarks::Report("processor time of a frame at that size, all threads", processorMilliseconds, "ms");
    Benchmarks::AtLeast("frames a second of the first look at 1024 x 768, shaded at that size", framesASecond, 8,
                        "per s");

    // Without automatic quality, every frame is shaded at the output's size.
    show->RenderingSettings->AutomaticQuality.Store(false);
    // Two frames settle at the new size before six are measured.
    const auto [fullFramesASecond, fullProcessorMilliseconds] = measure(2, 6);
    Benchmarks::Report("processor time of a frame shaded at 1024 x 768, all threads", fullProcessorMilliseconds, "ms");
    Benchmarks::Report("frames a second shaded at 1024 x 768", fullFramesASecond, "per s");
}

LUMARET_BENCHMARK(render, FrameOfManyBodies) {
    const Tests::Graphics graphics;
    const auto project = Model::Base::Project::Create();
    for (int body = 0; body < 20000; ++body) {
        auto box = std::make_unique<Model::Wizards::Box>(project.get());
        // A grid of 200 by 100, 3 apart and about centred on the view's axis. Body 450 is in
        // column 50 of row 2, at x = -150, y = -144.
        box->Transformation.Store(Matrix4f::Translation(3.0f * (body % 200 - 100), 3.0f * (body / 200 - 50), -500));
        // Ten different widths, from 1 to 1.9, make the ten models that the draws can be merged
        // by.
        box->Width.Store(1 + 0.1f * (body % 10));
        box->Generate();
        project->Selectables.AddWithoutUndo(std::move(box));
    }
    project->SimulatorViews.AddWithoutUndo(Model::Base::SimulatorView::CreateDefault(project.get(), 1, {}, {0, 0, -1}))
        .Type.Store(Model::Base::SimulatorView::Types::Live);

    const auto [milliseconds, before, after] = MeasureFirstView(graphics, *project);
    Benchmarks::Report("a frame of 20,000 bodies of 10 models", milliseconds, "ms");
    // Far fewer calls than bodies, so the limit holds only if bodies of the same model share
    // draws.
    Benchmarks::AtMost("draw calls of the frame of 20,000 bodies", after.DrawCalls - before.DrawCalls, 100, "");
}

LUMARET_BENCHMARK(render, LightingByTiles) {
    constexpr int BeamCount = 64;
    const Tests::Graphics graphics;
    Renderer& renderer = graphics.Renderer();
    LightCullingSet beams(renderer, {.MemberCount = BeamCount, .ApertureMaximum = 1});
    // Eight by eight lenses, x from -6.3 to 6.3 and y from -3.5 to 3.5, each 5 m before the wall.
    // A beam of 4 degrees lights only a small spot there, so a tile needs few of them.
    for (int beam = 0; beam < BeamCount; ++beam)
        beams.SetLight(beam, MakeNarrowBeam({1.8f * (beam % 8 - 3.5f), beam / 8 - 3.5f, -5}));

    // A wall 10 m away.
    const Matrix4f projection = PerspectiveProjection(0.785f, 16.0f / 9, 0.1f, 2000);
    const Ref<Texture> light = graphics.CreateTarget(Screen.Width, Screen.Height, TextureFormats::Rgba16F);
    const Ref<Texture> normals = graphics.CreateTarget(Screen.Width, Screen.Height, TextureFormats::Rgba16F);
    const Ref<Texture> depth = graphics.CreateTarget(Screen.Width, Screen.Height, TextureFormats::Depth32F);
    CommandBuffer commands = renderer.AcquireCommandBuffer();
    // The clears alone make the wall: normals that face the camera, and everywhere the depth of a
    // point 10 m away. No geometry is drawn.
    CommandRecorder recorder(commands, {.Colors = {normals.Get()},
                                        .Depth = depth.Get(),
                                        .ClearColor = {{0, 0, 1, 1}},
                                        .ClearDepth = projection.TransformProjected({0, 0, -10}).z});

    LightTileLists everything{.Indices = std::vector<std::uint32_t>(BeamCount)};
    // Every tile counts all 64 beams, and the list holds the indices 0 to 63: the case without
    // culling.
    everything.Headers.fill({.Count = BeamCount});
    std::iota(everything.Indices.begin(), everything.Indices.end(), 0);

    // Times the lighting pass with the lists that the culling set binds, or with the given ones.
    // The commands that clear the wall are in the same buffer and go out with the first submit, in
    // the untimed run of TimeOnDevice.
    const auto shade = [&](const LightTileLists* lists) {
        return TimeOnDevice(renderer, [&] {
            recorder.Begin(commands, {.Colors = {light.Get()}});
            recorder.SetView({}, projection);
            recorder.SetProgram(GetScreenProgram(graphics.Resources(), "DeferredLightingFS"));
            recorder.SetTexture(0, normals.Get());
            recorder.SetTexture(1, normals.Get());
            recorder.SetTexture(2, depth.Get());
            beams.Bind(recorder);
            if (lists) {
                // Has to follow Bind, because the storage set last in a slot is the one that the
                // draw uses.
                recorder.SetStorage(1, lists->Headers);
                recorder.SetStorage(2, lists->Indices);
            }
            recorder.DrawFullScreen();
            commands.Submit();
        });
    };
    // Either operand may run first; each has its own untimed run, so the order does not favour
    // one.
    Benchmarks::AtMost("64 narrow beams by tile against all everywhere", shade(nullptr) / shade(&everything), 0.5);
}

} // namespace UI::Gx
